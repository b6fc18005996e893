#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchGestures.h"

namespace platform {

class Renderer;

// The running game: the shared runtime (scene, clock, random source, screen) wired to input, the UI
// passes and the renderer. One exists while the game runs; the drivers make it and feed it frames.
class Engine : public Runtime {
public:
    Engine(std::unique_ptr<Clock> clock, uint64_t seed);
    ~Engine() override;

    static Engine& Get();
    static Engine* TryGet();

    PointerInput& Input() { return input_; }
    TouchGestures& Gestures() { return *gestures_; }

    // The renderer frames are drawn with (also `Renderer::Current()` for the layers below).
    Renderer* GetRenderer() const;
    void SetRenderer(Renderer* renderer);

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // One frame: input, updates, routines, late updates, end of frame, destruction.
    void Tick(float dt, double realtime);
    // Brings every node's screen rectangle up to date (done before input and drawing anyway).
    void Layout();
    // Draws the frame if anything visible changed (or when forced); returns whether it drew. On a renderer
    // that keeps its picture only the changed rectangles are drawn again, unless they cover most of the
    // screen; forced, the whole screen is.
    bool Draw(bool force = false);
    // What the last frame drew: empty when it drew the whole screen, else the rectangles (whole pixels,
    // inside the screen, apart from each other).
    const std::vector<Rect>& DrawnRects() const { return drawn_; }
    // The app's pause notification.
    void Pause(bool paused);

    // Checking mode (tests): after each frame drawn in parts, the whole screen is drawn again and compared;
    // a difference means a change nobody marked, and is reported in one log line naming the node it lies
    // in. The full picture is kept after a difference, so each fault is told once.
    void SetCheckingRedraw(bool on) { checkingRedraw_ = on; }
    // How many frames the check found wrong.
    int RedrawFaults() const { return redrawFaults_; }
    // The same mode checks the layout: after each pass, which lays out only what changed, every node is
    // laid out again from the same start and compared (rectangle, unit scale, touch rectangle); a
    // difference is reported in one log line naming the first node that differs.
    int LayoutFaults() const { return layoutFaults_; }

private:
    // Lays the tree out and tells the scene for which screen size.
    void LayoutScene();
    // The changed rectangles to draw: none when nothing that shows changed, nullopt for the whole screen.
    static std::optional<std::vector<Rect>> MergeDamage(std::vector<Rect> rects, Vec2 screen);
    // Draws the whole screen, first clearing the parts that nothing paints opaque (`bare`).
    void DrawWhole(Renderer& renderer, const std::vector<Rect>& bare, bool pictures = true);
    // Compares the picture just drawn in parts with the whole screen drawn again.
    void CheckRedraw(Renderer& renderer, const std::vector<Rect>& bare);
    // Lays the tree out as LayoutScene does and compares it with every node laid out.
    void CheckLayout();

    PointerInput input_;
    std::unique_ptr<TouchGestures> gestures_;
    int targetFrameRate_ = 60;
    std::vector<Rect> drawn_;
    bool checkingRedraw_ = false;
    int redrawFaults_ = 0;
    int layoutFaults_ = 0;
};

}  // namespace platform
