// Templates from arbitrary JSON: built, laid out, run for a few frames, drawn, then destroyed. Any
// thrown exception, sanitizer report or crash is a finding; a rejected template is one error line.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return -1;  // not a template: keep it out of the corpus
    platform::Engine engine(
        std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
    engine.SetScreen({1280, 720});
    fuzz::NullRenderer renderer;
    engine.SetRenderer(&renderer);
    auto tmpl = platform::Templates::FromJson("UI/Fuzz", std::move(j));
    if (platform::Node* node = platform::Templates::Instantiate(tmpl, nullptr)) {
        for (int frame = 0; frame < 3; ++frame) {
            engine.GetClock().Advance(std::chrono::duration<double>(0.25));
            engine.Tick(0.25f, 0.25 * (frame + 1));
            engine.Draw(true);
        }
        if (platform::Templates::Copy(*node, nullptr)) engine.Tick(0.25f, 1.0);
        engine.Draw(true);
    }
    engine.SetRenderer(nullptr);
    return 0;
}
