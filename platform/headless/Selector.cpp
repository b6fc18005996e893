/*
 * Parses a selector into steps once, then matches them against a node tree, the nodes found by one
 * step being the starting points of the next. The pointers returned stay owned by the tree.
 */
#include "platform/headless/Selector.h"

#include <charconv>
#include <unordered_set>

#include "platform/core/Node.h"

namespace platform {

std::optional<Selector> Selector::Parse(std::string_view text) {
    Selector s;
    s.text_ = std::string(text);
    if (text.empty()) return std::nullopt;
    size_t start = 0;
    while (start <= text.size()) {
        size_t slash = text.find('/', start);
        std::string_view part =
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Refuses "/a" and "a//b", and also "a/", where the loop runs once more with start equal
        // to the size.
        if (part.empty()) return std::nullopt;
        Step step;
        size_t bracket = part.find('[');
        if (bracket != std::string_view::npos) {
            // The bracket must follow a name and close the part, so "[1]" and "a[1]b" fail.
            if (part.back() != ']' || bracket == 0) return std::nullopt;
            std::string_view digits = part.substr(bracket + 1, part.size() - bracket - 2);
            size_t index = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size())
                return std::nullopt;
            step.index = index;
            part = part.substr(0, bracket);
        }
        step.name = std::string(part);
        s.steps_.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return s;
}

namespace {
void CollectNamed(Node& node, const std::string& name, std::vector<Node*>& out,
                  std::unordered_set<Node*>& seen) {
    for (auto& child : node.Children()) {
        // Starting nodes may be nested: with b under a under a, "a/b" reaches b twice but lists it
        // once.
        if (child->Name() == name && seen.insert(child.get()).second) out.push_back(child.get());
        CollectNamed(*child, name, out, seen);
    }
}
}  // namespace

std::vector<Node*> Selector::Match(Node& root) const {
    std::vector<Node*> current{&root};
    for (const Step& step : steps_) {
        std::vector<Node*> next;
        std::unordered_set<Node*> seen;
        for (Node* n : current) CollectNamed(*n, step.name, next, seen);
        // The index counts over the matches from all starting nodes together, not per parent. One
        // past the end leaves no match.
        if (step.index) {
            if (*step.index < next.size())
                next = {next[*step.index]};
            else
                next.clear();
        }
        current = std::move(next);
        if (current.empty()) break;
    }
    return current;
}

}  // namespace platform
