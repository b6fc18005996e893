#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// On a tutorial note with an arrow under it: keeps the note just above the node it names (an error window,
// a button), centred on it, so that the arrow's tip touches it on every screen shape; the note stays inside
// its parent. Without that node the note stays where its template puts it.
class TutorialPointer : public platform::Component {
public:
    // The name of the node pointed at, anywhere in the scene.
    std::string target;
    // The arrow under the note (a path inside the note).
    platform::Ref<platform::Node> arrow;
    // Layout units between the arrow's tip and the target.
    float gap = 2;

    TEMPLATE_FIELDS;

protected:
    void LateUpdate() override;
};
