#pragma once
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
