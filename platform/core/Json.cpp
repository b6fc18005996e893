#include "platform/core/Json.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

namespace platform::Json {
namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* why, int maxDepth) {
    auto fail = [why](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("empty");
    // The callback sees each object and array as it opens, with the depth it opens at (0 for the top),
    // so a file of nothing but "[" stops at the limit instead of building every level.
    auto limit = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        return fail(fmt::format("nested deeper than {} levels", maxDepth));
    } catch (const nlohmann::json::exception& ex) {
        return fail(ex.what());
    } catch (const std::bad_alloc&) {
        return fail("too large to read");
    } catch (const std::exception& ex) {
        return fail(ex.what());
    }
}

std::optional<long long> WholeNumber(const nlohmann::json& value, long long min, long long max,
                                     std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<long long> {
        if (why) *why = reason;
        return std::nullopt;
    };
    long long n = 0;
    if (value.is_number_unsigned()) {
        // Compared in its own kind: a huge unsigned number must not wrap round into range.
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return fail(kOutOfRange);
        n = static_cast<long long>(u);
    } else if (value.is_number_integer()) {
        n = value.get<long long>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d != std::floor(d)) return fail(kNotWhole);
        if (!(std::abs(d) < 9.2e18)) return fail(kOutOfRange);
        n = static_cast<long long>(d);
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
        auto [end, ec] = std::from_chars(first, last, n);
        if (ec == std::errc::result_out_of_range) return fail(kOutOfRange);
        if (ec != std::errc() || end != last || first == last) return fail(kNotWhole);
    } else {
        return fail(kNotWhole);
    }
    if (n < min || n > max) return fail(kOutOfRange);
    return n;
}

std::optional<std::string> Text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace platform::Json
