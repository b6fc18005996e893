/*
 * Prints lines into a window from a routine its caller starts: Show first places the window, then
 * grows one string and rewrites the whole label with it at each step.
 */
#include "desktop/Dos.h"

#include "foundation/UIManager.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void Dos::Fields(V& v) {
    v("text", text);
}

DEFINE_TEMPLATE_FIELDS(Dos);

platform::Routine Dos::Show(std::vector<std::string> strList, float secPerLine, bool closeOnFinish) {
    platform::Node* node = GetNode();
    // Above the window that opened it and below everything opened since.
    node->SetSiblingIndex(1);
    float left = 0;
    // Without a desk panel or its layout the left edge counts as 0. With x 0, width 800 and pivot
    // 0.5 it is 0 - 400 = -400, which puts the window at x -390.
    if (platform::Node* desk = UIManager::Instance().DeskPanel(); desk && desk->HasLayout()) {
        const platform::RectLayout& l = *desk->Layout();
        left = l.anchoredPosition.x - l.sizeDelta.x * l.pivot.x;
    }
    node->SetAnchoredPosition({left + 10, 10});
    co_await platform::WaitSeconds(secPerLine);
    std::string shown;
    for (const std::string& line : strList) {
        shown += line;
        shown += '\n';
        if (text) text->SetText(shown);
        co_await platform::WaitSeconds(secPerLine);
    }
    if (closeOnFinish) Close();
}

REGISTER_COMPONENT(Dos, Dos) {}
