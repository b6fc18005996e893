/*
 * Gives each test its own engine on a virtual clock that starts at a fixed instant, so runs are
 * repeatable. Time passes through Frames in 1/60 s steps, and Tap spends frames too. Fixtures
 * built on this one run its SetUp before they touch the engine.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

// A running engine on a virtual clock, with the built assets, and the log captured.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
        platform::Templates::ClearCache();
        platform::Log::SetQuiet(true);
        // The sink captures this fixture, so TearDown has to unset it before the fixture dies.
        // Installed ahead of the engine, it also catches lines logged during construction.
        platform::Log::SetSink(
            [this](bool isError, std::string_view line) { (isError ? errors : infos).emplace_back(line); });
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({1280, 720});
    }
    void TearDown() override {
        // The engine goes while the sink is still set, so anything it logs on destruction is still
        // captured.
        engine.reset();
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
        platform::Templates::ClearCache();
    }
    // Runs frames of 1/60 s.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Clock and tick move by the same step, keeping UTC and engine time together:
            // Frames(60) is one second.
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    platform::Node& Root() { return engine->GetScene().Root(); }
    platform::Node* NewNode(const std::string& name, platform::Node* parent = nullptr) {
        return (parent ? parent : &Root())->AddChild(std::make_unique<platform::Node>(name));
    }
    // A template from JSON text, instantiated under the parent (nullptr: the scene root).
    platform::Node* Instantiate(const std::string& name, const std::string& json,
                                platform::Node* parent = nullptr) {
        return platform::Templates::Instantiate(
            platform::Templates::FromJson(name, nlohmann::json::parse(json)), parent);
    }
    void Tap(platform::Vec2 p) {
        // Press and release fall in separate frames, so a tap costs two frames.
        engine->Input().Push({platform::PointerEvent::Type::Down, p, 0, true});
        Frames();
        engine->Input().Push({platform::PointerEvent::Type::Up, p, 0, true});
        Frames();
    }

    std::unique_ptr<platform::Engine> engine;
    std::vector<std::string> errors, infos;
};
