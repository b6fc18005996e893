/*
 * Runs the setup wizard from the licence page to the first game. CheckSetup opens it when setup is
 * due, Start shows the licence page, and OnSetupNext swaps the pages and starts Progress, which
 * turns on one block after another. At one of the blocks it opens a Dos console and waits until
 * that has printed everything. Once the blocks are done it enters the first game, notes the setup
 * as finished and closes the window.
 */
#include "desktop/SetupLicense.h"

#include "desk/GameContext.h"
#include "desktop/Dos.h"
#include "desk/DeskView.h"
#include "desk/GameEntry.h"
#include "foundation/UIManager.h"
#include "model/Data.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/services/AppInfo.h"
#include "platform/services/Prefs.h"

SetupLicense* SetupLicense::CheckSetup() {
    if (!GameContext::SetupDue()) return nullptr;
    auto* wizard = UIManager::Instance().ShowUIDeskPanel<SetupLicense>();
    if (DeskView* desk = DeskView::Current()) desk->LockIcons();
    return wizard;
}

// The text "a", two line feeds, "b" gives "a", "" and "b". A text that ends in a line feed gives a
// last empty line, and an empty text gives one empty line.
std::vector<std::string> SetupLicense::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A file saved with Windows line ends prints the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

template <class V>
void SetupLicense::Fields(V& v) {
    v("licensePanel", licensePanel);
    v("setupingPanel", setupingPanel);
    v("progress", progress);
}

DEFINE_TEMPLATE_FIELDS(SetupLicense);

void SetupLicense::Start() {
    if (licensePanel) licensePanel->SetActive(true);
    if (setupingPanel) setupingPanel->SetActive(false);
}

void SetupLicense::OnSetupNext() {
    // A second press would run Progress twice side by side and could open two consoles.
    if (installing) return;
    installing = true;
    if (licensePanel) licensePanel->SetActive(false);
    if (setupingPanel) setupingPanel->SetActive(true);
    if (progress)
        for (auto& block : progress->Children()) block->SetActive(false);
    StartRoutine(Progress());
}

platform::Routine SetupLicense::Progress() {
    // Without a progress node there are 0 blocks: the loop and its console are skipped and the
    // setup finishes at once.
    const int blocks = progress ? int(progress->Children().size()) : 0;
    for (int i = 0; i < blocks; ++i) {
        progress->Children()[size_t(i)]->SetActive(true);
        if (i == ConsoleBlock) {
            if (Dos* dos = UIManager::Instance().ShowUIDeskPanel<Dos>()) {
                std::vector<std::string> lines;
                if (std::optional<std::string> log = platform::Resources::LoadText(ConsoleText))
                    lines = SplitLines(*log);
                else
                    platform::Log::Error(std::string("can't find ") + ConsoleText);
                // The bar stands still until the console is done: 20 lines take 21 * 0.2 = 4.2
                // seconds. When the log is missing, the empty list still keeps the console up for
                // 0.2 seconds.
                platform::RoutineHandle printing =
                    dos->StartRoutine(dos->Show(std::move(lines), SecondsPerConsoleLine, true));
                co_await platform::WaitRoutine(printing);
            }
        }
        co_await platform::WaitSeconds(SecondsPerBlock);
    }
    if (GameEntry* entry = GameEntry::Current()) entry->EnterGameModeBugRushFirstTime();
    platform::Prefs::SetString("Version", platform::AppInfo::Version());
    if (Data* data = GameContext::Saved(); data && data->serverVersion) data->serverVersion->needSetup = false;
    platform::Audio::Play("setup_finish");
    Close();
}

REGISTER_COMPONENT(SetupLicense, SetupLicense) {
    type.Handler("OnSetupNext", &SetupLicense::OnSetupNext);
}
