/*
 * Turns template JSON into a live node subtree in two passes. BuildInto and
 * AddComponentsAndChildren recurse over the JSON and create nodes and components at once, but only
 * queue the component fields in Build, where ApplySet can still change them. Finish then runs the
 * queued reads on the complete tree and attaches it. A fault is passed along in Build::error, and
 * a build with an error is dropped whole, never attached. Copy writes a live node out as the same
 * kind of JSON and sends it down the same path.
 */
#include <fmt/format.h>
#include <deque>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateScope.h"

// Index of this file:
// [SECTION] Layout rectangles
// [SECTION] Node fields, components and children
// [SECTION] Changes to included parts
// [SECTION] Building and reading
// [SECTION] Writing
// [SECTION] Instantiating and copying

// Builds node trees from templates: node fields, layout rectangles, components and children, included
// parts and the changes an including node makes to them ("set"); then every component reads its fields.
namespace platform {

using nlohmann::json;

namespace {

// One component waiting for its Read. The pointers own nothing: they lead to JSON and scopes held
// by the Build or by a scope's template, so an entry must not outlive its Build.
struct PendingRead {
    Component* component;
    const json* fields;
    Node* node;
    const TemplateReader::Scope* scope;
    std::vector<TemplateReader::Layer> layers;  // "set" changes, innermost first
};

// State shared by one whole build. The queued reads point into both deques, which works because
// emplace_back on a deque leaves references to its elements valid; a vector would move them. A
// non-empty error means the build is lost.
struct Build {
    std::deque<TemplateReader::Scope> scopes;
    std::deque<json> overrides;  // component fields changed by an including node's "set"
    std::vector<PendingRead> reads;
    std::string error;
    int depth = 0;      // includes within includes
    int nodeDepth = 0;  // children within children
};

// Deeper trees are refused: no screen comes near, and building one would exhaust the stack.
constexpr int kMaxNodeDepth = 100;

// [SECTION] Layout rectangles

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
            // An axis whose two anchors differ is stretched, and its size delta becomes 0 so that
            // it spans exactly the anchors. With "top-stretch" x runs from 0 to 1, so sizeDelta.x
            // is cleared, while y is 0 at both ends and sizeDelta.y keeps its value.
            bool stretchX = p.amin.x != p.amax.x, stretchY = p.amin.y != p.amax.y;
            if (stretchX) r.sizeDelta.x = 0;
            if (stretchY) r.sizeDelta.y = 0;
            return true;
        }
    }
    return false;
}

// Edits the node's layout in place, so keys that are absent keep their values; a "set" can move an
// included node without repeating its anchors. The order counts: the preset goes first so that
// single keys can refine it, and "offsets" last because it needs the final pivot and replaces both
// "pos" and "size".
void ApplyRect(const json& j, Node& node, Build& b, const std::string& where) {
    RectLayout& r = node.EditLayout();
    if (!j.is_object()) {
        b.error = fmt::format("'rect' of '{}' is not an object", where);
        return;
    }
    if (auto it = j.find("preset"); it != j.end()) {
        if (!it->is_string() || !ApplyPreset(it->get<std::string>(), r)) {
            b.error = fmt::format("unknown layout preset {} at '{}'", it->dump(), where);
            return;
        }
    }
    auto vec2 = [&](const char* key, Vec2& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        float v[2];
        if (!ReadNumbers(*it, v, 2, 2)) {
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
        // The size is checked first, so the four index reads stay in range; the values then go
        // through ReadNumbers as two pairs.
        if (!it->is_array() || it->size() != 4 || !ReadNumbers(json::array({(*it)[0], (*it)[1]}), o, 2, 2) ||
            !ReadNumbers(json::array({(*it)[2], (*it)[3]}), o + 2, 2, 2)) {
            b.error = fmt::format("'offsets' of '{}' is not four numbers", where);
            return;
        }
        float left = o[0], top = o[1], right = o[2], bottom = o[3];
        // Insets become a size relative to the anchors and a position of the pivot. For [10, 20,
        // 30, 40] with pivot (.5, .5), sizeDelta is (-40, -60) and anchoredPosition is (10*.5 -
        // 30*.5, 20*.5 - 40*.5) = (-10, -10).
        r.sizeDelta = {-(left + right), -(top + bottom)};
        r.anchoredPosition = {left * (1 - r.pivot.x) - right * r.pivot.x,
                              top * (1 - r.pivot.y) - bottom * r.pivot.y};
    }
}

// [SECTION] Building and reading

void BuildInto(Node& node, const json& j, TemplateReader::Scope& scope, const std::string& path, Build& b);

// [SECTION] Node fields, components and children

void ApplyNodeFields(Node& node, const json& j, Build& b, const std::string& where) {
    // Only keys that are present are applied, so this can run twice on one node: first with an
    // included root's fields, then with those of the including node, which win.
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean())
            b.error = fmt::format("'active' of '{}' is not true or false", where);
        else
            node.SetActive(it->get<bool>());
    }
    if (auto it = j.find("pos"); it != j.end()) {
        float v[3] = {0, 0, 0};
        if (!ReadNumbers(*it, v, 2, 3)) b.error = fmt::format("'pos' of '{}' is not 2 or 3 numbers", where);
        node.SetLocalPosition({v[0], v[1], v[2]});
    }
    if (auto it = j.find("scale"); it != j.end()) {
        // Starts at 1, not 0, so that a scale given as two numbers leaves z unscaled.
        float v[3] = {1, 1, 1};
        if (!ReadNumbers(*it, v, 2, 3)) b.error = fmt::format("'scale' of '{}' is not 2 or 3 numbers", where);
        node.SetLocalScale({v[0], v[1], v[2]});
    }
    if (auto it = j.find("rect"); it != j.end()) ApplyRect(*it, node, b, where);
}

void AddComponentsAndChildren(Node& node, const json& j, TemplateReader::Scope& scope,
                              const std::string& path, Build& b) {
    // An empty path means the root of the template being read, which is named after the template
    // in messages.
    const std::string where = path.empty() ? scope.tmpl->rootName : path;
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            b.error = fmt::format("'components' of '{}' is not a list", where);
            return;
        }
        for (const json& cj : *it) {
            auto type = cj.find("type");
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
            // The fields are only noted here. Reading them now would be too early: nodes they
            // refer to may not exist yet, and an including node's "set" may still change them.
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
            std::string name = "Node";
            if (auto n = child.find("name"); n != child.end()) {
                if (!n->is_string()) {
                    b.error = fmt::format("the name of a child of '{}' is not a text", where);
                    return;
                }
                name = n->get<std::string>();
            }
            auto owned = std::make_unique<Node>(name);
            // Counts levels below the build's root, across includes too: a node 100 levels down is
            // still built, one at level 101 is refused.
            if (b.nodeDepth >= kMaxNodeDepth) {
                b.error = fmt::format("'{}' nests nodes more than {} deep", where, kMaxNodeDepth);
                return;
            }
            // The child joins its parent before its own content is built, so a "set" further up
            // can find it by path.
            Node* raw = node.AddChild(std::move(owned));
            ++b.nodeDepth;
            BuildInto(*raw, child, scope, path.empty() ? name : path + "/" + name, b);
            --b.nodeDepth;
            if (!b.error.empty()) return;
        }
    }
}

// [SECTION] Changes to included parts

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
        // An empty path means the including node itself, which stands in for the included
        // template's root.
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
                // Looks among the reads queued so far, which hold the included template's
                // components. Those the including node lists itself are queued after its "set" and
                // can't be changed here. With two components of one type on the node, the later
                // one is taken.
                for (auto& r : b.reads)
                    if (r.node == target && ComponentRegistry::NameOf(*r.component) == key) read = &r;
                if (!read || !value.is_object()) {
                    b.error =
                        read ? fmt::format("'set' of '{}': {} of '{}' is not an object", where, key, path)
                             : fmt::format("'set' of '{}': '{}' has no {}", where, path, key);
                    return;
                }
                // Works on a copy, because the original belongs to a cached template shared by
                // other instances. The merge is one level deep: {"a": 1, "b": 2} updated with
                // {"b": 3} gives {"a": 1, "b": 3}, while a nested object or list is replaced
                // whole.
                json merged = *read->fields;
                merged.update(value);
                read->fields = &b.overrides.emplace_back(std::move(merged));
                // The merged JSON no longer shows which template a field came from, so the change
                // is also kept with the scope it was written in. Inner includes are finished
                // before outer ones, which gives the innermost-first order.
                read->layers.push_back({&value, &scope});
            }
            if (!b.error.empty()) return;
        }
        if (changes.contains("components") || changes.contains("children")) {
            // Joins the include's place with the path inside it: "hud" and "bar/fill" give
            // "hud/bar/fill". If one is empty, the other is used alone.
            std::string childPath =
                nodePath.empty() ? path : (path.empty() ? nodePath : nodePath + "/" + path);
            AddComponentsAndChildren(*target, changes, scope, childPath, b);
            if (!b.error.empty()) return;
        }
    }
}

// Builds one node's content into a node that already exists. An include comes first, then its
// "set", then the node's own fields, components and children, so what the node states itself has
// the last word. It does nothing once an error is set.
void BuildInto(Node& node, const json& j, TemplateReader::Scope& scope, const std::string& path, Build& b) {
    if (!b.error.empty()) return;
    const std::string where = path.empty() ? scope.tmpl->rootName : path;

    if (auto inc = j.find("include"); inc != j.end()) {
        if (!inc->is_string()) {
            b.error = fmt::format("'include' of '{}' is not a path", where);
            return;
        }
        // Counts only includes that are still open, since the count drops again after each one; 16
        // nested levels pass and the 17th is refused. This is what ends a template that includes
        // itself.
        if (++b.depth > 16) {
            b.error = fmt::format("templates include each other without end at '{}'", where);
            return;
        }
        std::string incError;
        auto included = Templates::Load(inc->get<std::string>(), &incError);
        if (!included) {
            b.error = incError.empty()
                          ? fmt::format("'{}' includes missing template {}", where, inc->get<std::string>())
                          : fmt::format("'{}' includes {}, which is not valid JSON: {}", where,
                                        inc->get<std::string>(), incError);
            return;
        }
        // An included template gets its own scope, with this node as its root: its content goes
        // straight into the node, with no extra level between. The scope also holds the template,
        // so the JSON that queued reads point to stays alive.
        TemplateReader::Scope& inner = b.scopes.emplace_back();
        inner.tmpl = included;
        inner.root = &node;
        inner.attachParent = scope.attachParent;
        ApplyNodeFields(node, included->root, b, where);
        // The path starts again at empty because names inside the include are relative to its own
        // root.
        AddComponentsAndChildren(node, included->root, inner, "", b);
        --b.depth;
        if (auto set = j.find("set"); set != j.end() && b.error.empty())
            ApplySet(node, *set, scope, path, b, where);
    }
    ApplyNodeFields(node, j, b, where);
    AddComponentsAndChildren(node, j, scope, path, b);
}

// Lets every component read its fields, then attaches the build; on a fault logs one line, "what: fault".
Node* Finish(std::unique_ptr<Node> built, Build& b, Node* parent, const std::string& what) {
    // Reads run in the order they were queued and stop at the first fault. The tree is complete
    // but still detached, so a component can refer to nodes built after it, while nodes outside
    // the tree must be reached through the scope's attachParent.
    for (auto& r : b.reads) {
        if (!b.error.empty()) break;
        TemplateReader reader(*r.fields, *r.node, *r.scope);
        reader.SetLayers(&r.layers);
        r.component->Read(reader);
        if (reader.Failed()) b.error = fmt::format("{}: {}", r.node->Path(), reader.Error());
    }
    if (!b.error.empty()) {
        Log::Error(fmt::format("{}: {}", what, b.error));
        // Returning drops the only owner of the tree, so the nodes built so far are destroyed with
        // it.
        return nullptr;
    }
    if (!parent) {
        Scene* scene = Scene::Current();
        // With neither a parent nor a current scene there is nowhere to attach, and the build is
        // dropped without a log line.
        if (!scene) return nullptr;
        parent = &scene->Root();
    }
    return parent->AddChild(std::move(built));
}

}  // namespace

// [SECTION] Writing

json WriteTemplate(const Node& node, TemplateCopyRefs& refs, std::string& error) {
    // Writes the same keys that BuildInto reads, recursing into children. Anything already marked
    // for destruction is left out. The one refs object is passed to every writer in the subtree.
    // On an error the JSON returned is incomplete, so the caller must check `error` before using
    // it.
    json j = json::object();
    j["name"] = node.Name();
    j["active"] = node.ActiveSelf();
    j["pos"] = FieldFormat<Vec3>::Write(node.LocalPosition());
    j["scale"] = FieldFormat<Vec3>::Write(node.LocalScale());
    // A node without a layout gets no "rect" at all, since even an empty one would make ApplyRect
    // call EditLayout on the copy.
    if (const RectLayout* r = node.Layout())
        j["rect"] = {{"anchorMin", FieldFormat<Vec2>::Write(r->anchorMin)},
                     {"anchorMax", FieldFormat<Vec2>::Write(r->anchorMax)},
                     {"pivot", FieldFormat<Vec2>::Write(r->pivot)},
                     {"pos", FieldFormat<Vec2>::Write(r->anchoredPosition)},
                     {"size", FieldFormat<Vec2>::Write(r->sizeDelta)}};
    json& components = j["components"] = json::array();
    for (auto& c : node.Components()) {
        if (c->IsDestroyRequested()) continue;
        const std::string& type = ComponentRegistry::NameOf(*c);
        if (type.empty()) {
            error = fmt::format("'{}' has a component of a type that templates don't know", node.Path());
            return j;
        }
        json fields = json::object();
        TemplateWriter writer(fields, node, refs);
        c->Write(writer);
        // Set after Write, so a component field that happens to be called "type" can't replace the
        // type name the builder needs.
        fields["type"] = type;
        components.push_back(std::move(fields));
    }
    json& children = j["children"] = json::array();
    for (auto& child : node.Children()) {
        if (child->IsDestroyRequested()) continue;
        children.push_back(WriteTemplate(*child, refs, error));
        if (!error.empty()) return j;
    }
    return j;
}

namespace Templates {

// [SECTION] Instantiating and copying

Node* Instantiate(const std::shared_ptr<const Template>& tmpl, Node* parent) {
    // A null template returns quietly; the overload that takes a path has already logged why by
    // then.
    if (!tmpl) return nullptr;
    Build b;
    auto root = std::make_unique<Node>(tmpl->rootName);
    TemplateReader::Scope& scope = b.scopes.emplace_back();
    scope.tmpl = tmpl;
    scope.root = root.get();
    // The tree stays detached until Finish, so the scope records where it will go. Without a
    // parent that is the current scene's root, or nullptr when there is no scene.
    scope.attachParent = parent ? parent : (Scene::Current() ? &Scene::Current()->Root() : nullptr);
    BuildInto(*root, tmpl->root, scope, "", b);
    // Sets the name again, because a root that includes another template may have been renamed by
    // a "set" with an empty path.
    root->SetName(tmpl->rootName);
    return Finish(std::move(root), b, parent, "template " + tmpl->path);
}

Node* Instantiate(std::string_view resourcePath, Node* parent) {
    std::string error;
    auto tmpl = Load(resourcePath, &error);
    if (!tmpl) {
        // Load gives no error text when the file is absent, which tells a missing template from
        // one that doesn't parse.
        if (error.empty())
            Log::Error(fmt::format("template {}: not found", resourcePath));
        else
            Log::Error(fmt::format("template {}: not valid JSON: {}", resourcePath, error));
        return nullptr;
    }
    return Instantiate(tmpl, parent);
}

// Copies by a round trip through JSON: WriteTemplate records the live values, then the usual build
// and reads make new nodes from them. The source is not changed, and nothing is built if writing
// fails.
Node* Copy(const Node& source, Node* parent) {
    const std::string what = "copy of " + source.Path();
    TemplateCopyRefs refs;
    refs.sourceRoot = &source;
    std::string error;
    json tree = WriteTemplate(source, refs, error);
    if (!error.empty()) {
        Log::Error(fmt::format("{}: {}", what, error));
        return nullptr;
    }
    Build b;
    auto root = std::make_unique<Node>(source.Name());
    TemplateReader::Scope& scope = b.scopes.emplace_back();
    // The scope takes hold of the temporary template here; the queued reads point into its JSON
    // until Finish is done.
    scope.tmpl = FromJson(source.Name(), std::move(tree));
    scope.root = root.get();
    scope.attachParent = parent ? parent : (Scene::Current() ? &Scene::Current()->Root() : nullptr);
    // Hands the readers the same refs object the writers were given. It is declared before the
    // Build, so it outlives the reads that use it.
    scope.copy = &refs;
    BuildInto(*root, scope.tmpl->root, scope, "", b);
    root->SetName(source.Name());
    return Finish(std::move(root), b, parent, what);
}

}  // namespace Templates
}  // namespace platform
