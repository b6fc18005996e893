/*
 * Connects a handler written in a template, such as a button's call, to a live component. Bind
 * reads the field during template reading, finds the target component and the registered handler,
 * and fills the BoundHandler; Invoke later makes the call. A failed lookup goes to the reader's
 * Fail and leaves the output's target and handler as they were.
 */
#include "platform/resources/TemplateBinding.h"

#include <fmt/format.h>

#include "platform/core/Node.h"
#include "platform/resources/TemplateReader.h"
#include "platform/resources/TemplateScope.h"

namespace platform {

using nlohmann::json;

void BoundHandler::Invoke(const json* value) const {
    // The target is a Ref looked up at each call; when it yields nothing, or no handler was bound,
    // the call does nothing.
    Component* t = target.Get();
    if (!t || !handler) return;
    (*handler)(*t, value ? *value : arg);
}

void TemplateReader::Bind(const char* key, BoundHandler& out) {
    const json* v = Field(key);
    if (!v || v->is_null()) return;
    std::string call;
    const json* target = nullptr;
    if (v->is_string()) {
        call = v->get<std::string>();
    } else if (v->is_object() && v->contains("call") && (*v)["call"].is_string()) {
        call = (*v)["call"].get<std::string>();
        if (v->contains("arg")) out.arg = (*v)["arg"];
        if (v->contains("target")) target = &(*v)["target"];
    } else {
        return Fail(fmt::format("field '{}' is not a handler", key));
    }
    // Splits at the last dot, so "A.B.Go" gives type "A.B" and handler "Go".
    size_t dot = call.rfind('.');
    if (dot == std::string::npos) return Fail(fmt::format("handler '{}' is not Type.Handler", call));
    std::string typeName = call.substr(0, dot), handlerName = call.substr(dot + 1);
    auto* info = ComponentRegistry::Find(typeName);
    if (!info) return Fail(fmt::format("handler '{}' names unknown component '{}'", call, typeName));
    const Handler* h = ComponentRegistry::FindHandler(typeName, handlerName);
    if (!h) return Fail(fmt::format("unknown handler '{}'", call));
    Component* found = nullptr;
    auto search = [&](Node* n) {
        for (auto& c : n->Components())
            if (info->isInstance(*c)) return c.get();
        return static_cast<Component*>(nullptr);
    };
    if (target) {
        Node* n = target->is_string() ? Resolve(target->get<std::string>(), ScopeOf(key)) : nullptr;
        if (!n) return Fail(fmt::format("handler '{}' targets missing node {}", call, target->dump()));
        found = search(n);
    } else {
        // The search climbs from this node and takes the nearest match. A build being read is in
        // no scene yet, so its parentless root leads once to the node it will be attached under.
        bool jumped = false;  // from the detached build's root on to where it will be attached
        for (Node* n = &self_; n && !found;) {
            found = search(n);
            if (n->Parent())
                n = n->Parent();
            else if (!jumped && !n->GetScene())
                n = ScopeOf(key).attachParent, jumped = true;
            else
                n = nullptr;
        }
    }
    if (!found) return Fail(fmt::format("handler '{}' finds no {} to call", call, typeName));
    out.target = found;
    out.handler = h;
    out.name = call;
}

}  // namespace platform
