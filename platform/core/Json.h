#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reading JSON that came from a file: saved data a player may have edited, or a shipped asset.
namespace Json {
// Nesting deeper than this is refused: the game writes nothing near it, and each level costs memory.
constexpr int kMaxDepth = 64;

// The parsed value, or nullopt with the reason in `why` (a syntax error, nesting deeper than
// `maxDepth`, or running out of memory). Never throws.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* why = nullptr,
                                    int maxDepth = kMaxDepth);

// A list in a saved object that is handed over one item at a time while the text is read, never kept
// whole: a long list costs only what its reader keeps of it.
struct ListReader {
    std::string_view key;  // its key in the root object
    // A list under `key` begins. A key given twice is called again; as with Parse, the last value counts.
    std::function<void()> start;
    // Each item as it ends, shallow like the root's values.
    std::function<void(nlohmann::json&& item)> item;
};

// The root object of a saved file with only what its readers look at: each value of the root is kept
// as it is when it is a single value (text, number, true/false, null), and as an empty object or list
// when it is one, its content checked and skipped. The items of `list`, when the root holds it, are
// handed to it as they are read and the root keeps an empty list in their place. The same failures with
// the same reasons as Parse, and "not a JSON object" for any other root. Never throws (nor lets an
// exception of `list` out: it is a failure to read).
std::optional<nlohmann::json> ParseShallow(std::string_view text, std::string* why = nullptr,
                                           const ListReader* list = nullptr, int maxDepth = kMaxDepth);

// A saved whole number read as what it plainly means: a JSON integer, a number with no fraction, or a
// text holding a decimal integer ("8"). nullopt when it is none of these ("is not a whole number") or
// lies outside [min, max] ("is out of range"), with that phrase in `why`.
constexpr const char* kNotWhole = "is not a whole number";
constexpr const char* kOutOfRange = "is out of range";
std::optional<long long> WholeNumber(const nlohmann::json& value, long long min, long long max,
                                     std::string* why = nullptr);
// A saved text: a JSON string, or a number written as its decimal text (a version saved as 2.35 reads
// "2.35"). nullopt for anything else.
std::optional<std::string> Text(const nlohmann::json& value);
}  // namespace Json

}  // namespace platform
