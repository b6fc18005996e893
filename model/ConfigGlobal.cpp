/*
 * Publishes the scene's tuning values through Instance, which is set from Awake until OnDestroy
 * and null outside that time.
 */
#include "model/ConfigGlobal.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void ConfigGlobal::Fields(V& v) {
    v("totalErrors", totalErrors);
    v("blueScreenScore", blueScreenScore);
}

DEFINE_TEMPLATE_FIELDS(ConfigGlobal);

void ConfigGlobal::Awake() {
    Instance = this;
}

void ConfigGlobal::OnDestroy() {
    // If a newer component has already replaced this one, its pointer is kept.
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(ConfigGlobal, ConfigGlobal) {}
