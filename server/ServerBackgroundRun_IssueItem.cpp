#include "server/ServerBackgroundRun_IssueItem.h"

#include "platform/resources/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void ServerBackgroundRun_IssueItem::Read(platform::TemplateReader& r) {
    r.Ref("text", text);
    r.Ref("bg", bg);
}

void ServerBackgroundRun_IssueItem::Write(platform::TemplateWriter& w) const {
    w.Ref("text", text);
    w.Ref("bg", bg);
}

void ServerBackgroundRun_IssueItem::OnSelect() {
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
