/*
 * Gives each test its own data folder on disk and collects the error lines logged while it runs.
 * The folder, the preferences and the log sink are process-wide, so setup and teardown both reset
 * them.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

// A fresh, empty data folder per test, with the log captured.
class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("sitter-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // A parameterised test's name contains a slash, as in "Name/0", so more than one folder
        // level may have to be made.
        std::filesystem::create_directories(dir);
        platform::DataFolder::SetRoot(dir);
        // Comes after SetRoot so that values held from an earlier folder are not carried into this
        // one.
        platform::Prefs::Reload();
        platform::Log::SetQuiet(true);
        platform::Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
        platform::Prefs::Reload();
        platform::DataFolder::SetRoot(".");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<std::string> errors;
};
