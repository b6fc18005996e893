#include "platform/core/Json.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace platform::Json {
namespace {
using json = nlohmann::json;

// Nesting and syntax errors as the builders below see them.
class Bound {
public:
    explicit Bound(int maxDepth) : maxDepth_(maxDepth) {}
    bool parse_error(std::size_t, const std::string&, const json::exception& ex) {
        error = ex.what();
        return false;
    }
    bool tooDeep = false;
    std::string error;

protected:
    // A level past the limit stops the parse at once.
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        return false;
    }
    void Leave() { --depth_; }
    int depth_ = 0;  // the objects and lists open

private:
    const int maxDepth_;
};

// The library's own tree builder with a bound on nesting. (The library's parser callback would bound it
// too, but it rescans the enclosing list after every value, which makes a long list of objects
// quadratic.)
class BoundedBuilder : public Bound, public nlohmann::detail::json_sax_dom_parser<json> {
    using Tree = nlohmann::detail::json_sax_dom_parser<json>;

public:
    BoundedBuilder(json& out, int maxDepth) : Bound(maxDepth), Tree(out, false) {}
    bool start_object(std::size_t n) { return Enter() && Tree::start_object(n); }
    bool start_array(std::size_t n) { return Enter() && Tree::start_array(n); }
    bool end_object() { return Leave(), Tree::end_object(); }
    bool end_array() { return Leave(), Tree::end_array(); }
    using Bound::parse_error;
};

// The root and, for the list, each item, one level deep; everything deeper is checked and dropped.
// Levels: the root is opened at depth 1, its values sit at depth 1, the list's items at 2 and their
// values at 3.
class ShallowBuilder : public Bound {
public:
    ShallowBuilder(const ListReader* list, int maxDepth) : Bound(maxDepth), list_(list) {}
    json root;

    bool null() { return Value(json(nullptr), depth_); }
    bool boolean(bool b) { return Value(json(b), depth_); }
    bool number_integer(json::number_integer_t n) { return Value(json(n), depth_); }
    bool number_unsigned(json::number_unsigned_t n) { return Value(json(n), depth_); }
    bool number_float(json::number_float_t n, const json::string_t&) { return Value(json(n), depth_); }
    // The lexer clears its buffer before the next token, so the text can be taken rather than copied.
    bool string(json::string_t& s) { return Value(json(std::move(s)), depth_); }
    bool binary(json::binary_t& b) { return Value(json::binary(std::move(b)), depth_); }
    bool key(json::string_t& k) {
        if (depth_ == 1)
            rootKey_ = k;
        else if (depth_ == 3 && inList_)
            itemKey_ = k;
        return true;
    }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

private:
    // A value at depth `at`: kept when it is the root, one of its values, an item of the list or one of
    // an item's values. As with the tree builder, a key given twice keeps its last value.
    bool Value(json&& v, int at) {
        switch (at) {
            case 0:
                root = std::move(v);
                break;
            case 1:
                if (root.is_object()) root[rootKey_] = std::move(v);
                break;
            case 2:
                if (inList_) list_->item(std::move(v));
                break;
            case 3:
                if (inList_ && item_.is_object()) item_[itemKey_] = std::move(v);
                break;
            default:
                break;
        }
        return true;
    }
    // An object or list opens: kept empty where a value is kept.
    bool Open(json::value_t kind) {
        const int at = depth_;
        if (!Enter()) return false;
        if (at > 3) return true;
        if (at == 2 && inList_) {
            item_ = json(kind);  // handed over when it closes
            return true;
        }
        Value(json(kind), at);
        if (at == 1 && kind == json::value_t::array && list_ && root.is_object() && rootKey_ == list_->key) {
            inList_ = true;
            list_->start();
        }
        return true;
    }
    bool Close() {
        if (inList_ && depth_ == 3) list_->item(std::exchange(item_, json()));
        if (inList_ && depth_ == 2) inList_ = false;
        Leave();
        return true;
    }

    const ListReader* list_;
    bool inList_ = false;  // the list at depth 2 is the one handed over
    std::string rootKey_, itemKey_;
    json item_;
};

// Runs `builder` over the text and says why it failed.
template <class Builder>
bool Run(std::string_view text, Builder& builder, int maxDepth, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (text.empty()) return fail("empty");
    try {
        const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
        if (builder.tooDeep) return fail(fmt::format("nested deeper than {} levels", maxDepth));
        if (!ok || !builder.error.empty())
            return fail(builder.error.empty() ? "not valid JSON" : builder.error);
        return true;
    } catch (const json::exception& ex) {
        return fail(ex.what());
    } catch (const std::bad_alloc&) {
        return fail("too large to read");
    } catch (const std::exception& ex) {
        return fail(ex.what());
    }
}
}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* why, int maxDepth) {
    json out;
    BoundedBuilder builder(out, maxDepth);
    if (!Run(text, builder, maxDepth, why)) return std::nullopt;
    return out;
}

std::optional<nlohmann::json> ParseShallow(std::string_view text, std::string* why, const ListReader* list,
                                           int maxDepth) {
    ShallowBuilder builder(list, maxDepth);
    if (!Run(text, builder, maxDepth, why)) return std::nullopt;
    if (!builder.root.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    return std::move(builder.root);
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
