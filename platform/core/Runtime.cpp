/*
 * Keeps the pointer behind Get() and TryGet(), set by the latest Runtime constructed, and marks
 * the whole scene dirty when screen or density really changes.
 */
#include "platform/core/Runtime.h"

#include <cassert>

namespace platform {
namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(std::unique_ptr<Clock> clock, uint64_t seed)
    : clock_(std::move(clock)), random_(seed), scene_(std::make_unique<Scene>()) {
    g_runtime = this;
}

Runtime::~Runtime() {
    // Freed before the pointer is cleared, so that clean-up code can still call Get().
    scene_.reset();
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::Get() {
    assert(g_runtime && "no game is running");
    return *g_runtime;
}

Runtime* Runtime::TryGet() {
    return g_runtime;
}

void Runtime::SetScreen(Vec2 size, Rect safeArea) {
    if (size == screen_ && safeArea == safeArea_) return;
    screen_ = size;
    safeArea_ = safeArea;
    scene_->MarkDirty();
}

void Runtime::SetDensity(float density) {
    // Written as a negation so that NaN is refused too.
    if (!(density > 0) || density == density_) return;
    density_ = density;
    scene_->MarkDirty();
}

}  // namespace platform
