#include "platform/core/Json.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

namespace platform::Json {
namespace {
// The library's own tree builder with a bound on nesting: a level past the limit stops the parse at
// once. (The library's parser callback would do the same, but it rescans the enclosing list after every
// value, which makes a long list of objects quadratic.)
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    BoundedBuilder(nlohmann::json& out, int maxDepth)
        : nlohmann::detail::json_sax_dom_parser<nlohmann::json>(out, false), maxDepth_(maxDepth) {}
    bool start_object(std::size_t n) { return Enter() && json_sax_dom_parser::start_object(n); }
    bool start_array(std::size_t n) { return Enter() && json_sax_dom_parser::start_array(n); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::json::exception& ex) {
        error = ex.what();
        return json_sax_dom_parser::parse_error(at, token, ex);
    }
    bool tooDeep = false;
    std::string error;

private:
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        return false;
    }
    int depth_ = 0;
    const int maxDepth_;
};
}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* why, int maxDepth) {
    auto fail = [why](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("empty");
    try {
        nlohmann::json out;
        BoundedBuilder builder(out, maxDepth);
        const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
        if (builder.tooDeep) return fail(fmt::format("nested deeper than {} levels", maxDepth));
        if (!ok || builder.is_errored())
            return fail(builder.error.empty() ? "not valid JSON" : builder.error);
        return out;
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
