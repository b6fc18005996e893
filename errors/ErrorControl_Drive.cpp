/*
 * Fills a drive window on its first frame: one coin toss selects the letter, the message key and
 * the title key, so that all three name the same kind of drive.
 */
#include "errors/ErrorControl_Drive.h"

#include <fmt/format.h>

#include "desk/GameContext.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ErrorControl_Drive::Fields(V& v) {
    v("messageText", messageText);
    v("titleText", titleText);
}

DEFINE_TEMPLATE_FIELDS(ErrorControl_Drive);

void ErrorControl_Drive::Start() {
    platform::Random& random = GameContext::Rng();
    const bool cd = random.Range(0, 2) == 1;
    // Range leaves out its upper bound: Range(0, 3) gives 0 to 2, so the string's closing zero is
    // not reached.
    const std::string letter(1, cd ? "EFG"[random.Range(0, 3)] : "AB"[random.Range(0, 2)]);
    if (messageText)
        messageText->SetText(ServerText::Format(cd ? "ErrorDriveCD" : "ErrorDriveSoftDisk", {letter}));
    if (titleText)
        titleText->SetText(Localization::Get(cd ? "ErrorDriveTitleCD" : "ErrorDriveTitleSoftDisk"));
}

REGISTER_COMPONENT(ErrorControl_Drive, ErrorControl_Drive) {}
