/*
 * Draws a small scene offscreen, saves it as a PNG and checks both the picture and what is left in
 * the folder. The fixture sends logged errors to a list, so a test can tell a reported failure
 * from a silent one. Saves are also tried against a file-size limit, a device and a folder, and
 * each must return false.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Png.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(0);
        renderer = std::make_unique<OffscreenRenderer>(320, 200);
        renderer->Begin({0, 128, 128, 255});
        renderer->FillRect({10, 10, 100, 50}, {255, 255, 0, 255});
        renderer->End();
        Log::SetQuiet(true);
        Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        renderer.reset();
    }
    // The order of a directory listing is unspecified, so a test expecting several names sorts
    // them first.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir.path))
            out.push_back(e.path().filename().string());
        return out;
    }
    TempFolder dir;
    std::unique_ptr<OffscreenRenderer> renderer;
    std::vector<std::string> errors;
};

TEST_F(ScreenshotTest, WritesAWholePicture) {
    ASSERT_TRUE(renderer->SaveScreenshot(dir.path / "shot.png"));
    SDL_RWops* rw = SDL_RWFromFile((dir.path / "shot.png").c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    Png::Picture shot = Png::Read(rw, 1000);
    SDL_RWclose(rw);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_EQ(shot.surface->w, 320);
    EXPECT_EQ(shot.surface->h, 200);
    EXPECT_EQ(Names(), std::vector<std::string>{"shot.png"});
}

// A write that fails (a full disk; here the file-size limit) is reported and leaves no partial picture:
// the old picture stays, and no temporary file is left.
TEST_F(ScreenshotTest, AFailedWriteIsReportedAndLeavesNoPartialFile) {
    dir.Write("shot.png", "the old picture");
    // A bystander whose name starts like the screenshot's: cleaning up after the failed write must
    // not take it along.
    dir.Write("new.png.keep", "");
    // The limit holds for the whole process and a lowered hard limit can't normally be raised
    // again, so it is set in a child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, it lets the write fail with an error
        // instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool replaced = renderer->SaveScreenshot(dir.path / "shot.png");
        const bool created = renderer->SaveScreenshot(dir.path / "new.png");
        // The child has its own copy of errors, so its verdict travels in the exit code. _exit
        // skips destructors, which keeps the child from cleaning up the folder the parent still
        // checks.
        _exit(!replaced && !created && errors.size() == 2 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("shot.png"), "the old picture");
    auto names = Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.png.keep", "shot.png"}));
}

TEST_F(ScreenshotTest, ADeviceOrFolderInTheWayIsRefused) {
    EXPECT_FALSE(renderer->SaveScreenshot("/dev/full"));
    std::filesystem::create_directory(dir.path / "shot.png");
    EXPECT_FALSE(renderer->SaveScreenshot(dir.path / "shot.png"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "can't write screenshot /dev/full: a device is in the way");
}

}  // namespace
