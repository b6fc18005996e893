#include "model/ConfigGlobal.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Template.h"

void ConfigGlobal::Read(platform::TemplateReader& r) {
    r.Get("totalErrors", totalErrors);
    r.Get("blueScreenScore", blueScreenScore);
}

void ConfigGlobal::Write(platform::TemplateWriter& w) const {
    w.Set("totalErrors", totalErrors);
    w.Set("blueScreenScore", blueScreenScore);
}

void ConfigGlobal::Awake() {
    Instance = this;
}

void ConfigGlobal::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(ConfigGlobal, ConfigGlobal) {}
