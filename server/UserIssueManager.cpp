/*
 * Loads the complaint texts once, at construction, and afterwards builds each issue line from a
 * random text and a random user number.
 */
#include "server/UserIssueManager.h"

#include <fmt/format.h>

#include "desk/GameContext.h"
#include "errors/ServerText.h"
#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "server/UserIndexSimulate.h"

UserIssueManager::UserIssueManager() {
    std::optional<std::string> text = platform::Resources::LoadText("Localization/UserIssue_English");
    if (!text) platform::Log::Error("can't find text asset Localization/UserIssue_English");
    // A missing asset is logged and treated as empty text, so construction still completes.
    userIssueTextList = ServerText::SplitLines(text ? *text : "");
}

std::string UserIssueManager::GetRandomIssueText() {
    // The last piece is left out; with one piece or none there is nothing to say.
    if (userIssueTextList.size() < 2) return "";
    platform::Random& random = GameContext::Rng();
    // Range excludes its upper bound: with 3 pieces it draws 0 or 1, never index 2.
    const std::string& issue = userIssueTextList[size_t(random.Range(0, int(userIssueTextList.size()) - 1))];
    return fmt::format("User{0}:{1}", UserIndexSimulate::Instance().GetRandomUserIndex(), issue);
}
