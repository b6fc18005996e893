/*
 * Keeps one list row's highlight and selection flag together: selecting runs the owner's list-wide
 * clear first, then marks this row.
 */
#include "server/ServerBackgroundRun_IssueItem.h"

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

template <class V>
void ServerBackgroundRun_IssueItem::Fields(V& v) {
    v("text", text);
    v("bg", bg);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun_IssueItem);

void ServerBackgroundRun_IssueItem::OnSelect() {
    // Must come first: the run panel's callback clears this item too, so run later it would undo
    // the highlight and the flag set below.
    if (clearListSelection) clearListSelection();
    if (text) text->SetColor({255, 255, 255, 255});
    if (bg) bg->GetNode()->SetActive(true);
    isSelect = true;
}

void ServerBackgroundRun_IssueItem::ClearSelect() {
    if (text) text->SetColor({0, 0, 0, 255});
    if (bg) bg->GetNode()->SetActive(false);
    isSelect = false;
}

REGISTER_COMPONENT(ServerBackgroundRun_IssueItem, ServerBackgroundRun_IssueItem) {
    type.Handler("OnSelect", &ServerBackgroundRun_IssueItem::OnSelect);
}
