/*
 * Fills a crash report with texts its caller supplies and controls when it may be closed. Fill
 * locks the screen, plays the sound, sets the labels and starts CloseEnableRoutine, which unlocks
 * it after 3 seconds. BeginClose does the first part of closing and tells its caller by the result
 * whether to go on; it does not destroy the node itself.
 */
#include "errors/CrashScreen.h"

#include <fmt/format.h>
#include <algorithm>

#include "desk/GameContext.h"
#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "model/Data.h"
#include "platform/audio/Audio.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void CrashScreen::Fields(V& v) {
    v("reportErrorText", reportErrorText);
    v("reportTimeText", reportTimeText);
    v("recordTimeText", recordTimeText);
    v("titleText", titleText);
    v("pressContinueText", pressContinueText);
}

DEFINE_TEMPLATE_FIELDS(CrashScreen);

// Takes seconds, with values below 0 counted as 0. 90000 is 25 hours: day 1, hour 25 % 24 = 1,
// minute and second 0, so the text is "1 day,1 hour, 0 second".
std::string CrashScreen::TimeText(int64_t t) {
    t = std::max<int64_t>(0, t);
    const int64_t day = t / 86400, hour = (t / 3600) % 24, minute = (t / 60) % 60, second = t % 60;
    std::string out;
    if (day > 0) out += fmt::format("{} day,", day);
    if (hour > 0) out += fmt::format("{} hour, ", hour);
    if (minute > 0) out += fmt::format("{} minute, ", minute);
    out += fmt::format("{} second", second);
    return out;
}

void CrashScreen::Fill(const Texts& texts) {
    closeEnable = false;
    platform::Audio::Play("blue_screen");
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    std::string a = RandUtil::HexInt8UperCase();
    std::string b = RandUtil::HexInt16UperCase();
    std::string c = RandUtil::HexInt32UperCase(true);
    if (reportErrorText) reportErrorText->SetText(ServerText::Format("BlueScreenReportError", {a, b, c}));
    StartRoutine(CloseEnableRoutine());
    if (titleText) titleText->SetText(texts.title);
    if (reportTimeText) reportTimeText->SetText(texts.time);
    if (recordTimeText) recordTimeText->SetText(texts.record);
    if (pressContinueText) pressContinueText->SetText(texts.pressContinue);
}

platform::Routine CrashScreen::CloseEnableRoutine() {
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    co_await platform::WaitSeconds(3);
    // Runs before closeEnable is set, so BeginClose still refuses while this step is under way.
    AfterDelay();
    closeEnable = true;
    if (pressContinueText) pressContinueText->GetNode()->SetActive(true);
}

bool CrashScreen::BeginClose() {
    // False means the delay has not passed or the node is already on its way out; the report
    // callback and the saved flag are then left alone.
    if (!closeEnable || GetNode()->IsDestroyRequested()) return false;
    if (closeServerReport) closeServerReport();
    if (Data* data = GameContext::Saved(); data && data->server) data->server->isBlueScreen = false;
    return true;
}
