/*
 * Runs the setup wizard from its licence page to its end and checks the line splitting, the timing
 * of bar and console, and the version stored at the finish. The tests open the wizard through
 * CheckSetup on empty preferences, press Next, then step frames and look the windows up by name
 * again each time, since they close on their own. Expected times come from the wizard's own
 * constants and the length of the console text. The last suite swaps the asset folder for one
 * whose console text is missing or empty.
 */
#include "desktop/SetupLicense.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/Dos.h"
#include "platform/resources/Resources.h"
#include "support/DesktopFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SetupLicenseLines, SplitAtEveryLineFeedKeepingEmptyLines) {
    EXPECT_EQ(SetupLicense::SplitLines("a\n\nb"), (Lines{"a", "", "b"}));
    // The carriage returns are dropped, and the final line feed leaves an empty third line.
    EXPECT_EQ(SetupLicense::SplitLines("a\r\nb\r\n"), (Lines{"a", "b", ""}));
    // Empty text gives one empty line, not none, so an empty asset still counts as one line in
    // ConsoleLines.
    EXPECT_EQ(SetupLicense::SplitLines(""), (Lines{""}));
}

class SetupLicenseTest : public DesktopFixture {
protected:
    UIManager& ui() { return UIManager::Instance(); }
    // Null once the wizard has closed, as casting a null pointer gives null. RunToEnd relies on
    // this to see the end.
    SetupLicense* Wizard() { return dynamic_cast<SetupLicense*>(ui().FindOpen("SetupLicense")); }
    Dos* Console() { return dynamic_cast<Dos*>(ui().FindOpen("Dos")); }
    int ShownBlocks() {
        int n = 0;
        for (auto& block : Wizard()->progress->Children()) n += block->ActiveSelf();
        return n;
    }
    // Opens the wizard on a fresh install and keeps the first `blocks` blocks of its bar.
    void OpenWizard(int blocks = 20) {
        Launch(nlohmann::json::object());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(SetupLicense::CheckSetup(), nullptr);
        Frames(1);
        ASSERT_NE(Wizard(), nullptr);
        auto& children = Wizard()->progress->Children();
        for (size_t i = size_t(blocks); i < children.size(); ++i) children[i]->Destroy();
        Frames(1);
    }
    // Frames from now until the wizard is gone, with the frame at which the console first showed (-1: never).
    int RunToEnd(int& consoleAt) {
        consoleAt = -1;
        // Stops after 1799 frames, about 30 seconds, so a wizard that hangs gives -1 instead of an
        // endless loop.
        for (int frame = 1; frame < 60 * 30; ++frame) {
            Frames(1);
            // The console is looked up before the wizard's end is tested, so one that shows in the
            // last frame is still recorded.
            if (consoleAt < 0 && Console()) consoleAt = frame;
            if (!Wizard()) return frame;
        }
        return -1;
    }
    static int ConsoleLines() {
        auto text = platform::Resources::LoadText(SetupLicense::ConsoleText);
        return text ? int(SetupLicense::SplitLines(*text).size()) : 0;
    }
};

TEST_F(SetupLicenseTest, DueOnlyBeforeTheFirstCompletedSetup) {
    // A stored version means setup was completed, so no wizard opens and the desktop stays
    // unlocked.
    Launch({{"Version", "2.35"}});
    EXPECT_EQ(SetupLicense::CheckSetup(), nullptr);
    EXPECT_TRUE(desktop->buttonEnable);
}

TEST_F(SetupLicenseTest, TheLicencePageComesFirstAndLocksTheDesktop) {
    OpenWizard();
    EXPECT_FALSE(desktop->buttonEnable);
    EXPECT_TRUE(Wizard()->licensePanel->ActiveInHierarchy());
    EXPECT_FALSE(Wizard()->setupingPanel->ActiveInHierarchy());
    TapNode(main->FindDescendant("OnSetupNext"));
    EXPECT_FALSE(Wizard()->licensePanel->ActiveInHierarchy());
    EXPECT_TRUE(Wizard()->setupingPanel->ActiveInHierarchy());
    EXPECT_LE(ShownBlocks(), 2);
    // The version is not stored when the bar starts, so setup is still due after a quit at this
    // point.
    EXPECT_FALSE(platform::Prefs::HasKey("Version"));
}

// A bar length, and whether it is long enough for the console to open.
struct BarCase {
    int blocks;
    bool console;
};

class SetupLicenseBarTest : public SetupLicenseTest, public ::testing::WithParamInterface<BarCase> {};

// The bar takes 0.15 s a block, and from the eighth block on the console's (n + 1) * 0.2 s on top.
TEST_P(SetupLicenseBarTest, TheBarTakesItsBlocksAndTheConsoleTime) {
    const BarCase c = GetParam();
    OpenWizard(c.blocks);
    Wizard()->OnSetupNext();
    int consoleAt = 0;
    const int frames = RunToEnd(consoleAt);
    // With 20 blocks and, say, 9 console lines: 20 * 0.15 + 10 * 0.2 = 5 s. With 7 blocks it is
    // 1.05 s and no console.
    const double seconds = c.blocks * SetupLicense::SecondsPerBlock +
                           (c.console ? (ConsoleLines() + 1) * SetupLicense::SecondsPerConsoleLine : 0.0);
    // Waits end on whole frames, so the sum may drift by a few of them.
    EXPECT_NEAR(frames / 60.0, seconds, 4 / 60.0);
    EXPECT_EQ(consoleAt >= 0, c.console);
    if (c.console) {
        // Seven blocks take 1.05 s, so the console is due near frame 63.
        EXPECT_NEAR(consoleAt / 60.0, 7 * SetupLicense::SecondsPerBlock, 3 / 60.0);
    }
    EXPECT_EQ(Console(), nullptr);
    EXPECT_EQ(platform::Prefs::GetString("Version"), "2.35");
    EXPECT_FALSE(data->serverVersion->needSetup);
}

// 7 and 8 stand on either side of the console's threshold; 0 shows that an empty bar still
// finishes setup.
INSTANTIATE_TEST_SUITE_P(Bars, SetupLicenseBarTest,
                         ::testing::Values(BarCase{20, true}, BarCase{8, true}, BarCase{7, false},
                                           BarCase{1, false}, BarCase{0, false}),
                         [](const auto& info) { return std::to_string(info.param.blocks) + "Blocks"; });

TEST_F(SetupLicenseTest, TheConsolePrintsTheSetupLogBehindLaterWindows) {
    OpenWizard();
    // Enough lines that the console is still printing when its text is read below.
    ASSERT_GT(ConsoleLines(), 7);
    Wizard()->OnSetupNext();
    while (!Console()) Frames(1);
    platform::Node* desk = ui().DeskPanel();
    EXPECT_EQ(Console()->GetNode()->SiblingIndex(), 1);
    EXPECT_EQ(desk->Children()[0].get(), Wizard()->GetNode());
    // The first line after one pause, then one a pause: three lines at 0.7 s.
    Frames(42);
    // 42 frames are 0.7 s, midway between the third line at 0.6 s and the fourth at 0.8 s, so a
    // frame of drift does not change the text.
    const std::string shown = Console()->text->Text();
    auto text = platform::Resources::LoadText(SetupLicense::ConsoleText);
    Lines lines = SetupLicense::SplitLines(*text);
    EXPECT_EQ(shown, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    // The bar waits for the console.
    EXPECT_EQ(ShownBlocks(), 8);
}

TEST_F(SetupLicenseTest, ThreeLinesAtAFifthOfASecondAreGoneAfterAboutEightTenths) {
    Launch({{"Version", "2.35"}});
    Dos* dos = ui().ShowUIDeskPanel<Dos>();
    ASSERT_NE(dos, nullptr);
    dos->StartRoutine(dos->Show({"one", "two", "three"}, 0.2f, true));
    int frames = 0;
    // The frame limit ends the loop if the console never closes.
    while (ui().FindOpen("Dos") && frames < 600) {
        Frames(1);
        ++frames;
    }
    // Three lines and one more pause: (3 + 1) * 0.2 = 0.8 s.
    EXPECT_NEAR(frames / 60.0, 0.8, 3 / 60.0);
}

// A shipped folder without the console's text, or with an empty one: the console shows nothing and the
// wizard still finishes.
class SetupLicenseAssetsTest : public SetupLicenseTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SetupLicenseTest::SetUp();
        namespace fs = std::filesystem;
        // The parameter and the process id keep runs side by side out of each other's folder.
        root = fs::temp_directory_path() / ("sitter_setup_assets_" + std::to_string(GetParam()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Localization is a real folder, filled link by link, so that one file can be left out;
        // the other folders are linked whole.
        fs::create_directories(root / "Localization");
        for (auto& entry : fs::directory_iterator(SITTER_BUILD_ASSETS))
            if (entry.path().filename() != "Localization")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (auto& entry : fs::directory_iterator(fs::path(SITTER_BUILD_ASSETS) / "Localization"))
            if (entry.path().filename() != "SetupDos.txt")
                fs::create_symlink(entry.path(), root / "Localization" / entry.path().filename());
        // The temporary stream creates an empty file and closes it at once. With a false parameter
        // the file stays missing.
        if (GetParam()) std::ofstream(root / "Localization" / "SetupDos.txt");
        platform::Resources::SetRoot(root);
        // Drops templates cached under the previous root.
        platform::Templates::ClearCache();
    }
    void TearDown() override {
        SetupLicenseTest::TearDown();
        // remove_all deletes the links themselves, not the assets they point to.
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_P(SetupLicenseAssetsTest, ANoConsoleTextStillFinishesTheWizard) {
    OpenWizard();
    Wizard()->OnSetupNext();
    while (!Console()) Frames(1);
    Frames(10);
    ASSERT_NE(Console(), nullptr);
    // An empty asset still prints its one empty line, so line feeds are allowed but nothing else.
    EXPECT_EQ(Console()->text->Text().find_first_not_of('\n'), std::string::npos);
    int consoleAt = 0;
    EXPECT_GT(RunToEnd(consoleAt), 0);
    EXPECT_EQ(platform::Prefs::GetString("Version"), "2.35");
    const bool logged =
        std::find(errors.begin(), errors.end(), "can't find Localization/SetupDos") != errors.end();
    // Only the missing file is reported; an empty one loads without an error.
    EXPECT_EQ(logged, !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, SetupLicenseAssetsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Empty" : "Missing"; });

}  // namespace
