#pragma once
#include <string>
#include <vector>

#include "foundation/SingletonClass.h"

// The one-line complaints of the simulated users, from "Localization/UserIssue_English".
class UserIssueManager : public SingletonClass<UserIssueManager> {
public:
    // The asset's text split at every line feed, empty pieces kept.
    std::vector<std::string> userIssueTextList;

    // "User{0}:{1}": a user number and one of the texts, never the last piece of the split (the empty one
    // after a final line feed). An empty text when the asset holds no line.
    std::string GetRandomIssueText();

private:
    friend class SingletonClass<UserIssueManager>;
    UserIssueManager();
};
