/*
 * Takes component fields through template JSON and back, driven by a table with one row per field.
 * Each run loads a probe with its defaults and a probe with one field set, writes both back to
 * JSON and compares them, then loads the row's bad values and expects no node and one error line
 * for each. The probe lists its fields once, and that listing serves reading and writing alike, so
 * a row's field name must match a listed key. All loads of a run add to the fixture's error list,
 * which is therefore cleared before each expected failure.
 */
#include <gtest/gtest.h>

#include "platform/resources/ComponentFields.h"
#include "platform/resources/TemplateScope.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

using nlohmann::json;
using platform::Node;

namespace {

enum class Shade { Light, Dark };
// Pairs the text used in a template with the value stored in the field. A text that is not in this
// table, such as "dim", is refused with the message handed to Choice.
const std::pair<const char*, Shade> kShades[] = {{"light", Shade::Light}, {"dark", Shade::Dark}};

// One field of every kind a component can declare, each with a default that differs from what the
// cases below set.
class FieldProbe : public platform::Component {
public:
    bool flag = true;
    int count = 3;
    float scale = 1.5f;
    double weight = 2.25;
    std::string word = "idle";
    platform::Vec2 offset{1, 2};
    platform::Vec3 place{1, 2, 3};
    platform::Color tint{10, 20, 30, 255};
    std::vector<float> steps{1, 2};
    Node* target = nullptr;
    platform::Label* caption = nullptr;
    std::vector<Node*> marks;
    platform::BoundHandler onPoke;
    Shade shade = Shade::Light;
    int limit = 5;  // must stay above 0
    void Poke() {}

    TEMPLATE_FIELDS;
};

// The visitor decides the direction: the same calls fill the members when a template is loaded and
// emit them when a node is written. A field left out here would be neither read nor written, and
// its row in kCases would fail.
template <class V>
void FieldProbe::Fields(V& v) {
    v("flag", flag);
    v("count", count);
    v("scale", scale);
    v("weight", weight);
    v("word", word);
    v("offset", offset);
    v("place", place);
    v("tint", tint);
    v("steps", steps);
    v("target", target);
    v("caption", caption);
    v("marks", marks);
    v("onPoke", onPoke);
    v.Choice("shade", shade, kShades, "shade is light or dark");
    v("limit", limit);
    // Has to come after the visit of "limit", so that it judges the value just read and not the
    // default 5. A template giving 0 has the right type and passes the visit, then fails here.
    v.FailIf(limit <= 0, "limit must be above 0");
}

DEFINE_TEMPLATE_FIELDS(FieldProbe);

// The names given here are the ones templates use: "FieldProbe" as a component's type and
// "FieldProbe.Poke" as a handler.
REGISTER_COMPONENT(FieldProbe, FieldProbe) {
    type.Handler("Poke", &FieldProbe::Poke);
}

struct FieldCase {
    const char* field;
    const char* value;       // a good value, which is read and written back as `written`
    const char* written;     // nullptr: as `value`; "" for references, which are written as copy tokens
    const char* wrongType;   // a value of another shape
    const char* wrongFault;  // what the one error line says about it
    const char* outOfRange;  // a value of the right shape that is out of range; nullptr when there is none
    const char* rangeFault;
};

// Numbers out of range are refused, not wrapped or clamped: 4294967297 is 2^32 + 1 and would
// become 1 if cut to 32 bits, while 1e30, -2e7 and 1e9 lie outside the limits of -10000000 to
// 10000000. Some values are written in a fuller form than they were read: "#ff000080" comes back
// as four channels, with hex 80 as alpha 128, and a two-number place gains a z of 0.
const FieldCase kCases[] = {
    {"flag", "false", nullptr, "0", "field 'flag' is not true or false", nullptr, nullptr},
    {"count", "-7", nullptr, "7.5", "field 'count' is not a whole number (32-bit)", "4294967297",
     "field 'count' is not a whole number (32-bit)"},
    {"scale", "0.25", nullptr, "\"big\"", "field 'scale' is not a number", "1e30",
     "field 'scale' is not a number (from -10000000 to 10000000)"},
    {"weight", "-3.5", nullptr, "[1]", "field 'weight' is not a number", "-2e7",
     "field 'weight' is not a number"},
    {"word", "\"busy\"", nullptr, "5", "field 'word' is not a text", nullptr, nullptr},
    {"offset", "[4, 5]", nullptr, "[4]", "field 'offset' is not a pair of numbers", "[4, 1e9]",
     "field 'offset' is not a pair of numbers"},
    {"place", "[4, 5]", "[4, 5, 0]", "\"4,5\"", "field 'place' is not 2 or 3 numbers", "[1e8, 0, 0]",
     "field 'place' is not 2 or 3 numbers"},
    {"tint", "\"#ff000080\"", "[255, 0, 0, 128]", "12", "field 'tint' is not a colour", "\"#ff00\"",
     "field 'tint' is not a colour"},
    {"steps", "[3, 4, 5]", nullptr, "3", "field 'steps' is not a list of numbers", "[3, 2e7]",
     "field 'steps' is not a list of numbers"},
    {"target", "\"Child\"", "", "3", "field 'target' is not a path", "\"Nowhere\"",
     "field 'target' names missing node 'Nowhere'"},
    {"caption", "\"Child\"", "", "[]", "field 'caption' is not a path", "\"\"",
     "field 'caption' names a node without the wanted component"},
    {"marks", "[\"Child\"]", "", "\"Child\"", "field 'marks' is not a list of paths", "[\"Nowhere\"]",
     "field 'marks' names missing node \"Nowhere\""},
    {"onPoke", "\"FieldProbe.Poke\"", "", "3", "field 'onPoke' is not a handler", "\"FieldProbe.Nope\"",
     "unknown handler 'FieldProbe.Nope'"},
    {"shade", "\"dark\"", nullptr, "1", "field 'shade' is not a text", "\"dim\"", "shade is light or dark"},
    {"limit", "9", nullptr, "\"9\"", "field 'limit' is not a whole number", "0", "limit must be above 0"},
};

class ComponentFieldsTest : public EngineFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    // A probe with at most one field set, on a node with a labelled child for references to name.
    Node* Load(const char* field, const char* value) {
        // The double braces make this an object with one key, so further fields can be added by
        // name.
        json probe = {{"type", "FieldProbe"}};
        // The value is JSON source, so a text needs its own quotes inside the C++ string. With a
        // null field the value is not touched and may be null too.
        if (field) probe[field] = json::parse(value);
        json tmpl = {{"components", {probe}},
                     {"children", {{{"name", "Child"}, {"components", {{{"type", "Label"}}}}}}}};
        return Instantiate("UI/Probe", tmpl.dump());
    }
    json Written(Node& node) {
        // Writing needs to know the root of the written subtree to tell references inside it from
        // those outside.
        platform::TemplateCopyRefs refs;
        refs.sourceRoot = &node;
        std::string error;
        json all = platform::WriteTemplate(node, refs, error);
        EXPECT_EQ(error, "");
        // Load gives the root a single component, so index 0 is the probe.
        return all["components"][0];
    }
};

TEST_P(ComponentFieldsTest, MissingKeepsTheDefaultAGoodValueReadsBackAndABadOneFailsInOneLine) {
    const FieldCase& c = GetParam();
    Node* plain = Load(nullptr, nullptr);
    ASSERT_NE(plain, nullptr) << (errors.empty() ? "" : errors[0]);
    const json defaults = Written(*plain);

    Node* set = Load(c.field, c.value);
    ASSERT_NE(set, nullptr) << (errors.empty() ? "" : errors[0]);
    const json written = Written(*set);
    // A null `written` means the value should come back as given, so the pointer is tested before
    // it is dereferenced. Rows for references skip the comparison because their copy tokens are
    // not the paths that were read.
    if (!c.written || *c.written) {
        EXPECT_EQ(written.at(c.field), json::parse(c.written ? c.written : c.value)) << c.field;
        // Without this a field that was never read could pass, if its row happened to repeat the
        // default.
        EXPECT_NE(written.at(c.field), defaults.at(c.field)) << c.field;
    }
    // Every other field kept its default.
    for (auto& [key, value] : defaults.items()) {
        if (key != c.field) {
            // A key missing from the written JSON gives null here and shows up as a mismatch,
            // where at() would throw.
            EXPECT_EQ(written.value(key, json()), value) << c.field << " changed " << key;
        }
    }
    ASSERT_TRUE(errors.empty()) << errors[0];

    const std::pair<const char*, const char*> bad[] = {{c.wrongType, c.wrongFault},
                                                       {c.outOfRange, c.rangeFault}};
    for (auto [value, fault] : bad) {
        // Rows such as flag and word have no value that is out of range, so their second pair is
        // null.
        if (!value) continue;
        // Drops the line left by the previous bad value, so that the count below belongs to this
        // load alone.
        errors.clear();
        EXPECT_EQ(Load(c.field, value), nullptr) << c.field << " = " << value;
        ASSERT_EQ(errors.size(), 1u) << c.field << " = " << value;
        EXPECT_NE(errors[0].find("template UI/Probe"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(fault), std::string::npos) << errors[0];
    }
}

// The field name becomes the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, ComponentFieldsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.field); });

}  // namespace
