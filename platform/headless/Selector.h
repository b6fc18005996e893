#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

// Automation selectors: node names separated by '/', each a descendant at any depth of the previous;
// "name[i]" keeps only the i-th match (counting from 0) in depth-first order.
class Selector {
public:
    // nullopt for a malformed selector.
    static std::optional<Selector> Parse(std::string_view text);
    // Every matching node under the root, in depth-first order, each once.
    std::vector<Node*> Match(Node& root) const;
    const std::string& Text() const { return text_; }

private:
    struct Step {
        std::string name;
        std::optional<size_t> index;
    };
    std::vector<Step> steps_;
    std::string text_;
};

}  // namespace platform
