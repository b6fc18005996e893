/*
 * Builds trees of nodes and components from JSON templates in two passes. The first walks the
 * JSON, creates the nodes and components, expands includes and applies their "set" changes, while
 * queueing the fields of each component. The second, in Finish, lets the components read those
 * fields, when the whole tree exists and paths can be resolved. Both share one Build, whose error
 * stops the work; the tree is attached to its parent only after both succeed. Parsed templates are
 * cached by path, and each built node remembers its JSON, from which Copy builds it anew.
 */
#include "platform/resources/Template.h"

#include <fmt/format.h>
#include <deque>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace platform {

using nlohmann::json;

// Says where the paths written in one template are looked up. An include opens a scope of its own,
// so paths in the included file start at that file's root, whatever the including template calls
// its nodes.
struct TemplateReader::Scope {
    std::shared_ptr<const Template> tmpl;
    Node* root = nullptr;          // the instance root of this template (or included template)
    Node* attachParent = nullptr;  // where the finished build goes; handler targets may live above it
    // Copies: paths under `copyPrefix` resolve inside `copyRoot`, all others in the original instance.
    Node* copyRoot = nullptr;
    std::string copyPrefix;
    // The instance the copied node came from. Resolve treats a path outside the copied part as
    // missing when this no longer gives a node.
    platform::Ref<Node> originalRoot;
};

namespace {

// A component waiting for its fields. Reading waits until the tree is complete, because a field
// may name a node that is built later. `fields` points into a template's JSON, or into
// Build::overrides once a "set" has changed it.
struct PendingRead {
    Component* component;
    const json* fields;
    Node* node;
    const TemplateReader::Scope* scope;
    std::vector<TemplateReader::Layer> layers;  // "set" changes, innermost first
};

// The state of one instantiation. `scopes` and `overrides` are deques because PendingRead keeps
// pointers to their elements: a deque leaves these in place when it grows at the end, a vector
// would move them.
struct Build {
    std::deque<TemplateReader::Scope> scopes;
    std::deque<json> overrides;  // component fields changed by an including node's "set"
    std::vector<PendingRead> reads;
    // Empty while all is well. Once it is set, BuildInto does nothing more and Finish drops the
    // tree.
    std::string error;
    int depth = 0;      // includes within includes
    int nodeDepth = 0;  // children within children
};

// Deeper trees are refused: no screen comes near, and building one would exhaust the stack.
constexpr int kMaxNodeDepth = 100;

// "UI/Windows/Dialog" gives "Dialog"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Takes 2 to `n` numbers and writes only as many as the list has, so a caller that allows 2 or 3
// fills `out` with defaults first. Numbers before a bad element are already written when it
// returns false.
bool ReadVec(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() < 2 || j.size() > n) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Anchors and pivot of the named layout presets.
bool ApplyPreset(const std::string& preset, RectLayout& r) {
    struct P {
        const char* name;
        Vec2 amin, amax, pivot;
    };
    static const P presets[] = {
        {"center", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}},
        {"top-left", {0, 0}, {0, 0}, {0, 0}},
        {"top", {.5f, 0}, {.5f, 0}, {.5f, 0}},
        {"top-right", {1, 0}, {1, 0}, {1, 0}},
        {"left", {0, .5f}, {0, .5f}, {0, .5f}},
        {"right", {1, .5f}, {1, .5f}, {1, .5f}},
        {"bottom-left", {0, 1}, {0, 1}, {0, 1}},
        {"bottom", {.5f, 1}, {.5f, 1}, {.5f, 1}},
        {"bottom-right", {1, 1}, {1, 1}, {1, 1}},
        {"stretch", {0, 0}, {1, 1}, {.5f, .5f}},
        {"top-stretch", {0, 0}, {1, 0}, {.5f, 0}},
        {"bottom-stretch", {0, 1}, {1, 1}, {.5f, 1}},
        {"left-stretch", {0, 0}, {0, 1}, {0, .5f}},
        {"right-stretch", {1, 0}, {1, 1}, {1, .5f}},
        {"center-stretch-h", {0, .5f}, {1, .5f}, {.5f, .5f}},
        {"center-stretch-v", {.5f, 0}, {.5f, 1}, {.5f, .5f}},
    };
    for (auto& p : presets) {
        if (preset == p.name) {
            r.anchorMin = p.amin;
            r.anchorMax = p.amax;
            r.pivot = p.pivot;
            // An axis whose anchors differ follows the parent, so its size starts at 0, the full
            // span. "top-stretch" has x anchors 0 and 1 and both y anchors 0: the width delta is
            // cleared and the height is kept.
            bool stretchX = p.amin.x != p.amax.x, stretchY = p.amin.y != p.amax.y;
            if (stretchX) r.sizeDelta.x = 0;
            if (stretchY) r.sizeDelta.y = 0;
            return true;
        }
    }
    return false;
}

void ApplyRect(const json& j, Node& node, Build& b, const std::string& where) {
    RectLayout& r = node.EditLayout();
    if (!j.is_object()) {
        b.error = fmt::format("'rect' of '{}' is not an object", where);
        return;
    }
    // The preset comes first, so that the single keys below can change parts of it, such as the
    // size that a stretch has just cleared.
    if (auto it = j.find("preset"); it != j.end()) {
        if (!it->is_string() || !ApplyPreset(it->get<std::string>(), r)) {
            b.error = fmt::format("unknown layout preset {} at '{}'", it->dump(), where);
            return;
        }
    }
    // ReadVec with a limit of 2 accepts exactly two numbers; an absent key leaves the layout's
    // value as it was.
    auto vec2 = [&](const char* key, Vec2& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        float v[2];
        if (!ReadVec(*it, v, 2)) {
            b.error = fmt::format("'{}' of '{}' is not a pair of numbers", key, where);
            return;
        }
        out = {v[0], v[1]};
    };
    vec2("anchorMin", r.anchorMin);
    vec2("anchorMax", r.anchorMax);
    vec2("pivot", r.pivot);
    vec2("pos", r.anchoredPosition);
    vec2("size", r.sizeDelta);
    // Insets from the anchor rectangle's sides: [left, top, right, bottom].
    if (auto it = j.find("offsets"); it != j.end()) {
        float o[4];
        // The size is checked before the elements are indexed; the list is then read as two pairs,
        // since ReadVec alone would also accept 2 or 3 numbers.
        if (!it->is_array() || it->size() != 4 || !ReadVec(json::array({(*it)[0], (*it)[1]}), o, 2) ||
            !ReadVec(json::array({(*it)[2], (*it)[3]}), o + 2, 2)) {
            b.error = fmt::format("'offsets' of '{}' is not four numbers", where);
            return;
        }
        float left = o[0], top = o[1], right = o[2], bottom = o[3];
        // With [10, 20, 30, 40] and a pivot of .5, .5 the size delta is (-40, -60) and the
        // position is (10 * .5 - 30 * .5, 20 * .5 - 40 * .5) = (-10, -10).
        r.sizeDelta = {-(left + right), -(top + bottom)};
        r.anchoredPosition = {left * (1 - r.pivot.x) - right * r.pivot.x,
                              top * (1 - r.pivot.y) - bottom * r.pivot.y};
    }
}

// Declared ahead because it and AddComponentsAndChildren call each other, once for each level of
// the tree.
void BuildInto(Node& node, const json& j, TemplateReader::Scope& scope, const std::string& path, Build& b);

// Touches only what `j` names, so BuildInto can run it twice on one node: first with the included
// root's fields, then with the including node's own on top.
void ApplyNodeFields(Node& node, const json& j, Build& b, const std::string& where) {
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean())
            b.error = fmt::format("'active' of '{}' is not true or false", where);
        else
            node.SetActive(it->get<bool>());
    }
    if (auto it = j.find("pos"); it != j.end()) {
        float v[3] = {0, 0, 0};
        if (!ReadVec(*it, v, 3)) b.error = fmt::format("'pos' of '{}' is not 2 or 3 numbers", where);
        node.SetLocalPosition({v[0], v[1], v[2]});
    }
    if (auto it = j.find("scale"); it != j.end()) {
        // The third number defaults to 1, so a scale of [2, 3] leaves the depth unscaled; a
        // position's defaults to 0.
        float v[3] = {1, 1, 1};
        if (!ReadVec(*it, v, 3)) b.error = fmt::format("'scale' of '{}' is not 2 or 3 numbers", where);
        node.SetLocalScale({v[0], v[1], v[2]});
    }
    if (auto it = j.find("rect"); it != j.end()) ApplyRect(*it, node, b, where);
}

// `path` is the node's path from the root of the template that `scope` stands for, empty for that
// root itself. It also serves the additions of a "set", where `j` holds the changes and `node`
// belongs to the included template.
void AddComponentsAndChildren(Node& node, const json& j, TemplateReader::Scope& scope,
                              const std::string& path, Build& b) {
    const std::string where = path.empty() ? scope.tmpl->rootName : path;
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            b.error = fmt::format("'components' of '{}' is not a list", where);
            return;
        }
        for (const json& cj : *it) {
            auto type = cj.find("type");
            // On a value that is not an object, find gives end(), so looking up the type before
            // this check does no harm.
            if (!cj.is_object() || type == cj.end() || !type->is_string()) {
                b.error = fmt::format("a component of '{}' has no type", where);
                return;
            }
            auto* info = ComponentRegistry::Find(type->get<std::string>());
            if (!info) {
                b.error = fmt::format("unknown component '{}' at '{}'", type->get<std::string>(), where);
                return;
            }
            Component* c = node.AddComponent(info->create());
            // Only queued here: Finish reads in this order, and until then ApplySet may still swap
            // the fields.
            b.reads.push_back({c, &cj, &node, &scope, {}});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            b.error = fmt::format("'children' of '{}' is not a list", where);
            return;
        }
        for (const json& child : *it) {
            if (!child.is_object()) {
                b.error = fmt::format("a child of '{}' is not an object", where);
                return;
            }
            std::string name = child.value("name", std::string("Node"));
            auto owned = std::make_unique<Node>(name);
            // Children of the build's root come here with a depth of 0, so a plain tree may have
            // 100 levels below its root and the 101st is refused.
            if (b.nodeDepth >= kMaxNodeDepth) {
                b.error = fmt::format("'{}' nests nodes more than {} deep", where, kMaxNodeDepth);
                return;
            }
            Node* raw = node.AddChild(std::move(owned));
            ++b.nodeDepth;
            // The path is made of the names in the JSON, the same ones that paths in the
            // template's fields use.
            BuildInto(*raw, child, scope, path.empty() ? name : path + "/" + name, b);
            --b.nodeDepth;
            if (!b.error.empty()) return;
        }
    }
}

// An including node's "set": {"path/in/include": {"name": ..., "active": ..., "rect": {...},
// "ComponentType": {fields}, "components": [...], "children": [...]}}; component fields are merged over the
// included template's; "components" and "children" are added to that node, read in the including template.
void ApplySet(Node& node, const json& set, TemplateReader::Scope& scope, const std::string& nodePath,
              Build& b, const std::string& where) {
    if (!set.is_object()) {
        b.error = fmt::format("'set' of '{}' is not an object", where);
        return;
    }
    for (auto& [path, changes] : set.items()) {
        // An empty path means the including node itself, which is the included template's root.
        Node* target = path.empty() ? &node : node.Find(path);
        if (!target || !changes.is_object()) {
            b.error = target ? fmt::format("'set' of '{}': '{}' is not an object", where, path)
                             : fmt::format("'set' of '{}' names missing node '{}'", where, path);
            return;
        }
        for (auto& [key, value] : changes.items()) {
            if (key == "name") {
                if (!value.is_string())
                    b.error = fmt::format("'set' of '{}': name of '{}' is not a text", where, path);
                else
                    target->SetName(value.get<std::string>());
            } else if (key == "active") {
                if (!value.is_boolean())
                    b.error = fmt::format("'set' of '{}': active of '{}' is not true or false", where, path);
                else
                    target->SetActive(value.get<bool>());
            } else if (key == "rect") {
                ApplyRect(value, *target, b, where + "/" + path);
            } else if (key == "components" || key == "children") {
                continue;  // below, once the included node is as it should be
            } else {
                PendingRead* read = nullptr;
                // Goes through all the reads without stopping, so with two components of one type
                // on the node the later one is changed.
                for (auto& r : b.reads)
                    if (r.node == target && ComponentRegistry::NameOf(*r.component) == key) read = &r;
                if (!read || !value.is_object()) {
                    b.error =
                        read ? fmt::format("'set' of '{}': {} of '{}' is not an object", where, key, path)
                             : fmt::format("'set' of '{}': '{}' has no {}", where, path, key);
                    return;
                }
                // Starts from the current fields, which may already hold the changes of an include
                // further in. The update replaces whole top-level keys: {"text": "OK", "size": 12}
                // with {"size": 20} gives "OK" and 20, while an object inside is replaced, not
                // merged.
                json merged = *read->fields;
                merged.update(value);
                read->fields = &b.overrides.emplace_back(std::move(merged));
                // Remembers which template wrote these keys, so that ScopeOf can look up their
                // paths there and not in the included one.
                read->layers.push_back({&value, &scope});
            }
            if (!b.error.empty()) return;
        }
        // Added after the loop, so that a type key above can't match a component that this same
        // entry brings in.
        if (changes.contains("components") || changes.contains("children")) {
            // The added nodes belong to the including template, so their path is the including
            // node's path joined with the path in the include: "Window" and "Body" give
            // "Window/Body".
            std::string childPath =
                nodePath.empty() ? path : (path.empty() ? nodePath : nodePath + "/" + path);
            AddComponentsAndChildren(*target, changes, scope, childPath, b);
            if (!b.error.empty()) return;
        }
    }
}

// Layers a node from the inside out: the included root's fields, components and children, then the
// "set" changes, then the node's own fields and additions. Later steps overwrite earlier ones, so
// the including template has the last word.
void BuildInto(Node& node, const json& j, TemplateReader::Scope& scope, const std::string& path, Build& b) {
    if (!b.error.empty()) return;
    const std::string where = path.empty() ? scope.tmpl->rootName : path;
    auto origin = std::make_shared<TemplateOrigin>();
    origin->source = scope.tmpl;
    // A plain pointer into the template's JSON; `source`, held beside it, keeps that JSON alive
    // even after ClearCache.
    origin->json = &j;
    origin->pathInTemplate = path;
    // Nodes of a copy keep the first instance as their root, so a copy of a copy still finds the
    // nodes outside the copied part.
    origin->instanceRoot = scope.copyRoot ? scope.originalRoot : Ref<Node>(scope.root);
    node.SetOrigin(origin);

    if (auto inc = j.find("include"); inc != j.end()) {
        if (!inc->is_string()) {
            b.error = fmt::format("'include' of '{}' is not a path", where);
            return;
        }
        // Sixteen includes within one another pass and the seventeenth is refused, which ends a
        // template that includes itself. The early returns leave the count raised, but the error
        // they set ends the build anyway.
        if (++b.depth > 16) {
            b.error = fmt::format("templates include each other without end at '{}'", where);
            return;
        }
        std::string incError;
        auto included = Templates::Load(inc->get<std::string>(), &incError);
        if (!included) {
            // An empty message from Load means that the file is absent.
            b.error = incError.empty()
                          ? fmt::format("'{}' includes missing template {}", where, inc->get<std::string>())
                          : fmt::format("'{}' includes {}, which is not valid JSON: {}", where,
                                        inc->get<std::string>(), incError);
            return;
        }
        TemplateReader::Scope& inner = b.scopes.emplace_back();
        inner.tmpl = included;
        // The including node takes the place of the included root, so no extra level appears in
        // the tree.
        inner.root = &node;
        inner.attachParent = scope.attachParent;
        ApplyNodeFields(node, included->root, b, where);
        // The path starts empty again, since paths inside the include count from its own root.
        AddComponentsAndChildren(node, included->root, inner, "", b);
        --b.depth;
        // Runs after the include is built, as it looks up nodes and queued reads that exist only
        // now, and with the outer `scope`, because the including template wrote it.
        if (auto set = j.find("set"); set != j.end() && b.error.empty())
            ApplySet(node, *set, scope, path, b, where);
    }
    ApplyNodeFields(node, j, b, where);
    AddComponentsAndChildren(node, j, scope, path, b);
}

std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// The second pass, and the only place where a build is attached. On an error, or with neither a
// parent nor a current scene, `built` is destroyed on return and the caller gets nullptr.
Node* Finish(std::unique_ptr<Node> built, Build& b, Node* parent, const std::string& templatePath) {
    for (auto& r : b.reads) {
        if (!b.error.empty()) break;
        // Uses the scope stored with the component, since components of one tree may come from
        // different templates.
        TemplateReader reader(*r.fields, *r.node, *r.scope);
        reader.SetLayers(&r.layers);
        r.component->Read(reader);
        if (reader.Failed()) b.error = fmt::format("{}: {}", r.node->Path(), reader.Error());
    }
    if (!b.error.empty()) {
        Log::Error(fmt::format("template {}: {}", templatePath, b.error));
        return nullptr;
    }
    if (!parent) {
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        parent = &scene->Root();
    }
    return parent->AddChild(std::move(built));
}

}  // namespace

// ---- BoundHandler ----

void BoundHandler::Invoke(const json* value) const {
    // The target is looked up at each call, and nothing happens when it is gone or the handler was
    // never bound. A given `value` takes the place of the template's "arg".
    Component* t = target.Get();
    if (!t || !handler) return;
    (*handler)(*t, value ? *value : arg);
}

// ---- TemplateReader ----

TemplateReader::TemplateReader(const json& fields, Node& self, const Scope& scope)
    : fields_(fields), self_(self), scope_(scope) {}

// Keeps the first fault only. It does not stop the component's Read, which goes on with its other
// fields; Finish checks for the fault afterwards.
void TemplateReader::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

// nullptr for an absent key, on which the Get functions leave `out` alone, so a component's own
// initial value is the default.
const json* TemplateReader::Field(const char* key) {
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

void TemplateReader::Get(const char* key, bool& out) {
    if (auto* v = Field(key)) {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Fail(fmt::format("field '{}' is not true or false", key));
    }
}
void TemplateReader::Get(const char* key, int& out) {
    if (auto* v = Field(key)) {
        // 12 passes, but 12.0 is refused: the JSON library parses it as a floating-point number.
        if (v->is_number_integer())
            out = v->get<int>();
        else
            Fail(fmt::format("field '{}' is not a whole number", key));
    }
}
void TemplateReader::Get(const char* key, float& out) {
    if (auto* v = Field(key)) {
        if (v->is_number())
            out = v->get<float>();
        else
            Fail(fmt::format("field '{}' is not a number", key));
    }
}
void TemplateReader::Get(const char* key, double& out) {
    if (auto* v = Field(key)) {
        if (v->is_number())
            out = v->get<double>();
        else
            Fail(fmt::format("field '{}' is not a number", key));
    }
}
void TemplateReader::Get(const char* key, std::string& out) {
    if (auto* v = Field(key)) {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Fail(fmt::format("field '{}' is not a text", key));
    }
}
void TemplateReader::Get(const char* key, Vec2& out) {
    if (auto* v = Field(key)) {
        float f[2];
        if (ReadVec(*v, f, 2))
            out = {f[0], f[1]};
        else
            Fail(fmt::format("field '{}' is not a pair of numbers", key));
    }
}
void TemplateReader::Get(const char* key, Vec3& out) {
    if (auto* v = Field(key)) {
        // Two numbers are enough; z then stays 0.
        float f[3] = {0, 0, 0};
        if (ReadVec(*v, f, 3))
            out = {f[0], f[1], f[2]};
        else
            Fail(fmt::format("field '{}' is not 2 or 3 numbers", key));
    }
}
namespace {
// A colour as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with 0..255 parts.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) return ParseColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // Three parts leave alpha at 255. Parts out of range are clamped, so [300, -5, 0] becomes 255,
    // 0, 0, 255.
    int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer()) return false;
        c[i] = std::clamp(v[i].get<int>(), 0, 255);
    }
    out = {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])};
    return true;
}
}  // namespace

void TemplateReader::Get(const char* key, Color& out) {
    const json* v = Field(key);
    if (v && !ReadColor(*v, out))
        Fail(fmt::format("field '{}' is not a colour (#rrggbb, #rrggbbaa or [r, g, b, a])", key));
}
void TemplateReader::Get(const char* key, std::vector<Color>& out) {
    const json* v = Field(key);
    if (!v) return;
    if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list of colours", key));
    // Collected aside, so a bad element leaves the component's own colours as they were.
    std::vector<Color> colours;
    for (auto& e : *v) {
        Color c;
        if (!ReadColor(e, c))
            return Fail(fmt::format("field '{}' holds something that is not a colour", key));
        colours.push_back(c);
    }
    out = std::move(colours);
}
void TemplateReader::Get(const char* key, std::vector<int>& out) {
    if (auto* v = Field(key)) {
        if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list", key));
        // A given list replaces the component's default and is not added to it. A bad element
        // leaves the part read so far, which Finish drops along with the whole build.
        out.clear();
        for (auto& e : *v) {
            if (!e.is_number_integer()) return Fail(fmt::format("field '{}' holds a non-integer", key));
            out.push_back(e.get<int>());
        }
    }
}
void TemplateReader::Get(const char* key, std::vector<float>& out) {
    if (auto* v = Field(key)) {
        if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list", key));
        out.clear();
        for (auto& e : *v) {
            if (!e.is_number()) return Fail(fmt::format("field '{}' holds a non-number", key));
            out.push_back(e.get<float>());
        }
    }
}
void TemplateReader::Get(const char* key, std::vector<std::string>& out) {
    if (auto* v = Field(key)) {
        if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list", key));
        out.clear();
        for (auto& e : *v) {
            if (!e.is_string()) return Fail(fmt::format("field '{}' holds a non-text", key));
            out.push_back(e.get<std::string>());
        }
    }
}

// Finds the node a template path means, or nullptr. In a copy, paths inside the copied part lead
// to the new nodes and the others to the original instance, so the copy works on its own children
// but shares its surroundings.
Node* TemplateReader::Resolve(const std::string& path, const Scope& scope) {
    if (scope.copyRoot) {
        const std::string& prefix = scope.copyPrefix;
        if (prefix.empty()) return scope.copyRoot->Find(path);
        if (path == prefix) return scope.copyRoot;
        // The slash test keeps siblings with a longer name apart: with the prefix "List/Row",
        // "List/Row/Icon" becomes "Icon" under the copy, while "List/Row2" is looked up in the
        // original.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path[prefix.size()] == '/')
            return scope.copyRoot->Find(std::string_view(path).substr(prefix.size() + 1));
        Node* original = scope.originalRoot.Get();
        return original ? original->Find(path) : nullptr;
    }
    return scope.root ? scope.root->Find(path) : nullptr;
}

// The scope of the template that gave `key` its present value. Layers are stored innermost first
// and the later ones overwrite, so the search runs backwards and stops at the first layer with the
// key. Without one, the value comes from the component's own template.
const TemplateReader::Scope& TemplateReader::ScopeOf(const char* key) const {
    if (layers_)
        for (auto it = layers_->rbegin(); it != layers_->rend(); ++it)
            if (it->changes->contains(key)) return *it->scope;
    return scope_;
}

void TemplateReader::Ref(const char* key, Node*& out) {
    const json* v = Field(key);
    // A null counts as absent, so a "set" can switch off a reference of the included template by
    // giving null for it.
    if (!v || v->is_null()) return;
    if (!v->is_string()) return Fail(fmt::format("field '{}' is not a path", key));
    Node* n = Resolve(v->get<std::string>(), ScopeOf(key));
    if (!n) return Fail(fmt::format("field '{}' names missing node '{}'", key, v->get<std::string>()));
    out = n;
}

void TemplateReader::Ref(const char* key, platform::Ref<Node>& out) {
    Node* n = nullptr;
    Ref(key, n);
    if (n) out = n;
}

void TemplateReader::Refs(const char* key, std::vector<Node*>& out) {
    const json* v = Field(key);
    if (!v) return;
    // Unlike in a single reference, null is refused here; an empty list is the way to name no
    // nodes.
    if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list of paths", key));
    out.clear();
    for (auto& e : *v) {
        Node* n = e.is_string() ? Resolve(e.get<std::string>(), ScopeOf(key)) : nullptr;
        if (!n) return Fail(fmt::format("field '{}' names missing node {}", key, e.dump()));
        out.push_back(n);
    }
}

// Accepts "Type.Handler", or an object with "call" and optionally "arg" and "target". With a
// target, the component must be on that node; without one, the nearest match is taken, from the
// component's own node upwards.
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
    // Splits at the last dot, so "A.B.Click" means the handler "Click" of the type "A.B".
    size_t dot = call.rfind('.');
    if (dot == std::string::npos) return Fail(fmt::format("handler '{}' is not Type.Handler", call));
    std::string typeName = call.substr(0, dot), handlerName = call.substr(dot + 1);
    auto* info = ComponentRegistry::Find(typeName);
    if (!info) return Fail(fmt::format("handler '{}' names unknown component '{}'", call, typeName));
    const Handler* h = ComponentRegistry::FindHandler(typeName, handlerName);
    if (!h) return Fail(fmt::format("unknown handler '{}'", call));
    Component* found = nullptr;
    // Returns the first component on the node that passes the type's isInstance test, or nullptr.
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
        // The build is not attached yet, so climbing ends at its root. The search then goes on
        // once from attachParent, which lets a handler live on a node above the new tree; `jumped`
        // keeps it from starting there again.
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
    // Set only once everything is found, so a failed Bind never leaves a handler without its
    // target.
    out.target = found;
    out.handler = h;
    out.name = call;
}

// ---- Templates ----

namespace Templates {

std::shared_ptr<const Template> FromJson(std::string path, json root) {
    auto t = std::make_shared<Template>();
    // Taken before `path` is moved from on the next line.
    t->rootName = LastPart(path);
    t->path = std::move(path);
    t->root = std::move(root);
    return t;
}

// Tells its two failures apart by `error`: empty when the file is absent, a message when it can't
// be read or is not a JSON object. Failures are not cached, so a later call tries the file again.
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

// Templates in use live on through the shared pointers of their nodes' origins; only later loads
// read the files again.
void ClearCache() {
    Cache().clear();
}

Node* Instantiate(const std::shared_ptr<const Template>& tmpl, Node* parent) {
    if (!tmpl) return nullptr;
    Build b;
    auto root = std::make_unique<Node>(tmpl->rootName);
    TemplateReader::Scope& scope = b.scopes.emplace_back();
    scope.tmpl = tmpl;
    scope.root = root.get();
    // Known before the build is attached, because Bind searches from here upwards for handlers
    // outside the tree.
    scope.attachParent = parent ? parent : (Scene::Current() ? &Scene::Current()->Root() : nullptr);
    BuildInto(*root, tmpl->root, scope, "", b);
    // A "set" with an empty path may have renamed the root; an instance is still named after its
    // template.
    root->SetName(tmpl->rootName);
    return Finish(std::move(root), b, parent, tmpl->path);
}

Node* Instantiate(std::string_view resourcePath, Node* parent) {
    std::string error;
    auto tmpl = Load(resourcePath, &error);
    if (!tmpl) {
        if (error.empty())
            Log::Error(fmt::format("template {}: not found", resourcePath));
        else
            Log::Error(fmt::format("template {}: not valid JSON: {}", resourcePath, error));
        return nullptr;
    }
    return Instantiate(tmpl, parent);
}

// Builds the node again from its JSON instead of cloning the live one. Its name, active state,
// position, scale and layout are then taken from the live node; components read their fields from
// the JSON, so values they changed while running are not carried over.
Node* Copy(const Node& source, Node* parent) {
    const auto& origin = source.Origin();
    if (!origin || !origin->json) {
        Log::Error(fmt::format("can't copy node {}: it was not made from a template", source.Path()));
        return nullptr;
    }
    Build b;
    auto root = std::make_unique<Node>(source.Name());
    TemplateReader::Scope& scope = b.scopes.emplace_back();
    scope.tmpl = origin->source;
    scope.root = root.get();
    scope.attachParent = parent ? parent : (Scene::Current() ? &Scene::Current()->Root() : nullptr);
    scope.copyRoot = root.get();
    // Together with copyRoot this makes Resolve send paths at or under the copied node to the
    // copy.
    scope.copyPrefix = origin->pathInTemplate;
    scope.originalRoot = origin->instanceRoot;
    // Passes the node's old path, so the new nodes get the same template paths as the originals
    // and can be copied in turn.
    BuildInto(*root, *origin->json, scope, origin->pathInTemplate, b);
    root->SetName(source.Name());
    root->SetActive(source.ActiveSelf());
    root->SetLocalPosition(source.LocalPosition());
    root->SetLocalScale(source.LocalScale());
    // Comes after the build, so the live layout replaces the one the JSON gave.
    if (source.HasLayout()) root->EditLayout() = *source.Layout();
    return Finish(std::move(root), b, parent, origin->source->path);
}

}  // namespace Templates
}  // namespace platform
