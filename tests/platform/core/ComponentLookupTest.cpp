#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using platform::Component;
using platform::Node;

namespace {

class Tagged : public Component {
public:
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    std::string tag;
};
class Special : public Tagged {
public:
    using Tagged::Tagged;
};

// A node's components change after they were looked up: what is found afterwards is what the node has
// then, never what it had when first asked.
struct LookupCase {
    const char* name;
    std::vector<std::string> before;  // tags of the components at first ("s:" ones are Special)
    std::function<void(Node&)> change;
    std::vector<std::string> after;  // every Tagged found, in order
    const char* special;             // the first Special's tag, or nullptr
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

Tagged* Find(Node& n, const std::string& tag) {
    for (Tagged* t : n.GetComponentsInChildren<Tagged>(true))
        if (t->tag == tag) return t;
    return nullptr;
}

std::string TagOf(const Tagged* t) {
    return t ? t->tag : "none";
}

class ComponentLookupTest : public EngineFixture, public ::testing::WithParamInterface<LookupCase> {
protected:
    static void Add(Node& n, const std::string& tag) {
        if (tag.starts_with("s:"))
            n.AddComponent<Special>(tag);
        else
            n.AddComponent<Tagged>(tag);
    }
    // Every way a component is looked up, asked the same way before and after the change.
    static std::vector<std::string> Ask(Node& n) {
        std::vector<std::string> all;
        for (Tagged* t : n.GetComponentsInChildren<Tagged>()) all.push_back(t->tag);
        std::vector<std::string> each;
        n.ForEachComponent<const Tagged>([&](const Tagged& t) { each.push_back(t.tag); });
        EXPECT_EQ(each, all) << "ForEachComponent and GetComponentsInChildren disagree";
        EXPECT_EQ(TagOf(n.GetComponent<Tagged>()), all.empty() ? "none" : all.front());
        EXPECT_EQ(n.GetComponentInParent<Tagged>(), n.GetComponent<Tagged>());
        return all;
    }
};

TEST_P(ComponentLookupTest, FindsWhatTheNodeHasNow) {
    const LookupCase& c = GetParam();
    Node* n = NewNode("n");
    for (const std::string& tag : c.before) Add(*n, tag);
    Ask(*n);
    (void)n->GetComponent<Special>();
    c.change(*n);
    Frames();  // destruction happens at the end of the frame
    EXPECT_EQ(Ask(*n), c.after);
    EXPECT_EQ(TagOf(n->GetComponent<Special>()), c.special ? c.special : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentLookupTest,
    ::testing::Values(
        LookupCase{"AddedAfterAMiss", {}, [](Node& n) { n.AddComponent<Tagged>("a"); }, {"a"}, nullptr},
        LookupCase{
            "DerivedFoundByItsBase", {}, [](Node& n) { n.AddComponent<Special>("s:x"); }, {"s:x"}, "s:x"},
        LookupCase{
            "SecondOfAType", {"a"}, [](Node& n) { n.AddComponent<Special>("s:b"); }, {"a", "s:b"}, "s:b"},
        LookupCase{"FirstDestroyed", {"a", "b"}, [](Node& n) { Find(n, "a")->Destroy(); }, {"b"}, nullptr},
        LookupCase{"OnlyOneDestroyed", {"s:a"}, [](Node& n) { Find(n, "s:a")->Destroy(); }, {}, nullptr},
        LookupCase{"OneOfThreeDestroyed",
                   {"a", "s:b", "c"},
                   [](Node& n) { Find(n, "s:b")->Destroy(); },
                   {"a", "c"},
                   nullptr},
        LookupCase{"TwoAdded",
                   {"a"},
                   [](Node& n) {
                       n.AddComponent<Tagged>("b");
                       n.AddComponent<Special>("s:c");
                   },
                   {"a", "b", "s:c"},
                   "s:c"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
