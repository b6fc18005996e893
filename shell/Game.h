#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

// The entry object: runs the start-up sequence in its fixed order, forwards the frame ticks to the
// open mini-game and tells the server simulation when the app comes back to the foreground.
class Game : public platform::Component {
public:
    static inline Game* Instance = nullptr;

    platform::Canvas* uiCanvas = nullptr;

    // Makes the main scene (the desktop and this entry object) from its template.
    static void LoadMainScene();

    void Read(platform::TemplateReader& r) override;

protected:
    // Start-up, in exactly this order.
    void Awake() override;
    void OnDestroy() override;
};
