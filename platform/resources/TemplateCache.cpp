/*
 * Turns JSON resources into shared, read-only templates and keeps each one under the path it was
 * asked for. Load looks in the map first and parses only on a miss. Failed loads are not stored,
 * so the next call tries again.
 */
#include <unordered_map>

#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

namespace platform::Templates {

using nlohmann::json;

namespace {
std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// The text after the last slash: "ui/shop/Card" gives "Card", a path without a slash comes back
// whole, and one that ends in a slash gives an empty name.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<const Template> FromJson(std::string path, json root) {
    auto t = std::make_shared<Template>();
    // Must come before the next line, which moves `path` away.
    t->rootName = LastPart(path);
    t->path = std::move(path);
    t->root = std::move(root);
    return t;
}

std::shared_ptr<const Template> Load(std::string_view resourcePath, std::string* error) {
    std::string key(resourcePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string parseError;
    auto j = Resources::LoadJson(resourcePath, &parseError);
    if (!j) {
        if (error) *error = parseError;
        return nullptr;
    }
    if (!j->is_object()) {
        if (error) *error = "the template is not a JSON object";
        return nullptr;
    }
    auto t = FromJson(key, std::move(*j));
    Cache()[key] = t;
    return t;
}

bool Exists(std::string_view resourcePath) {
    return Resources::Exists(std::string(resourcePath) + ".json");
}

void ClearCache() {
    // Templates still held through a shared_ptr stay alive; the next Load of their path builds a
    // new object.
    Cache().clear();
}

}  // namespace platform::Templates
