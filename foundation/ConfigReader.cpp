/*
 * Reads typed values out of a JSON object and appends a text to a shared error list for each
 * fault. The Get overloads go through Read, which leaves absent fields alone; Cells, Rows and
 * Inner demand their field. Rows, Each and Inner make a nested reader on the same list, with a
 * longer place prefix, and pass it to a callback. Their result compares the fault count before and
 * after, so whatever a callback reports, at any depth, makes them return false.
 */
#include "foundation/ConfigReader.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "platform/resources/TemplateFields.h"

namespace {

std::string Shown(int v) {
    return std::to_string(v);
}
std::string Shown(bool v) {
    return v ? "true" : "false";
}
std::string Shown(const std::string& v) {
    return '"' + v + '"';
}
// The overloads for single values must stay above this template: for int and std::string elements
// the call below finds just those already declared here.
template <class T>
std::string Shown(const std::vector<T>& v) {
    std::vector<std::string> items;
    for (const T& e : v) items.push_back(Shown(e));
    return fmt::format("[{}]", fmt::join(items, ", "));
}

}  // namespace

ConfigReader::ConfigReader(const nlohmann::json& record, std::vector<std::string>& errors, std::string where)
    : record_(record), errors_(errors), where_(std::move(where)), start_(errors.size()) {}

// The list may hold faults of other readers from before this one. If it had 2 entries at
// construction and has 5 now, the result is 3.
int ConfigReader::Faults() const {
    return static_cast<int>(errors_.size() - start_);
}

// Prefixes grow with nesting: a reader placed at "profile 0" gives "stretch 1" the place "profile
// 0 stretch 1".
std::string ConfigReader::Place(const std::string& part) const {
    return where_.empty() ? part : where_ + " " + part;
}

bool ConfigReader::IsRecord() const {
    return record_.is_object();
}

const nlohmann::json* ConfigReader::Find(const char* key) const {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(key);
    // The pointer refers into the record itself, so it is valid only while that JSON value lives
    // unchanged.
    return it == record_.end() ? nullptr : &*it;
}

void ConfigReader::Fail(std::string fault) {
    errors_.push_back(where_.empty() ? std::move(fault) : where_ + ": " + fault);
}

// The values of configuration tables have the shapes of template fields: one reading for both.
template <class T>
bool ConfigReader::Read(const char* key, T& out, const char* kind) {
    const nlohmann::json* v = Find(key);
    // An absent field counts as success and never reaches the conversion, so out keeps the
    // caller's default.
    if (!v || platform::FieldFormat<T>::Read(*v, out)) return true;
    Fail(sayKept_ ? fmt::format("'{}' is not {}; using {}", key, kind, Shown(out))
                  : fmt::format("'{}' is not {}", key, kind));
    return false;
}

bool ConfigReader::Get(const char* key, int& out) {
    return Read(key, out, "a whole number");
}
bool ConfigReader::Get(const char* key, bool& out) {
    return Read(key, out, "true or false");
}
bool ConfigReader::Get(const char* key, std::string& out) {
    return Read(key, out, "a text");
}
bool ConfigReader::Get(const char* key, std::vector<std::string>& out) {
    return Read(key, out, "a list of texts");
}
bool ConfigReader::Get(const char* key, std::vector<int>& out) {
    return Read(key, out, "a list of whole numbers");
}

bool ConfigReader::AtLeast(const char* key, int least, int& out) {
    // Reads into a copy so that a value below the limit never reaches out: with out at 5, least at
    // 1 and a field of 0, out stays 5 and one fault is added.
    int value = out;
    if (!Get(key, value)) return false;
    if (value < least) {
        Fail(sayKept_ ? fmt::format("'{}' is {}, below {}; using {}", key, value, least, out)
                      : fmt::format("'{}' is {}, below {}", key, value, least));
        return false;
    }
    out = value;
    return true;
}

bool ConfigReader::Cells(const char* key, std::span<bool> out) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        Fail(fmt::format("'{}' is missing", key));
        return false;
    }
    if (!v->is_array()) {
        Fail(fmt::format("'{}' is not a list of cells", key));
        return false;
    }
    if (v->size() != out.size()) {
        Fail(fmt::format("'{}' is {} cells, not {}", key, v->size(), out.size()));
        return false;
    }
    // Cells are gathered here first, so a bad one late in the row leaves out untouched: [1, "x"]
    // fails at cell 1 and the value of cell 0 is discarded.
    std::vector<bool> cells(out.size());
    for (size_t x = 0; x < out.size(); ++x) {
        const nlohmann::json& c = (*v)[x];
        if (c.is_boolean())
            cells[x] = c.get<bool>();
        else if (c.is_number_integer())
            cells[x] = c.get<long long>() != 0;
        else {
            Fail(fmt::format("'{}' cell {} is not true, false or a whole number", key, x));
            return false;
        }
    }
    std::copy(cells.begin(), cells.end(), out.begin());
    return true;
}

bool ConfigReader::Rows(const char* key, int count, const std::function<void(ConfigReader&, int)>& row) {
    const nlohmann::json* v = Find(key);
    // Absence, a wrong shape and a wrong length share one fault. A negative count becomes a huge
    // size_t, so no list matches it; a count of 0 accepts an empty list.
    if (!v || !v->is_array() || v->size() != static_cast<size_t>(count)) {
        Fail(fmt::format("'{}' is not a list of {} rows", key, count));
        return false;
    }
    // Counted from here, not from zero, so that faults this reader already had do not fail the
    // rows.
    const int before = Faults();
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& r = (*v)[i];
        // The nested reader starts with sayKept_ off; the callback has to call SayKeptValues on it
        // if its faults should name the kept values.
        ConfigReader inner(r, errors_, Place(fmt::format("{} {}", key, i)));
        if (!inner.IsRecord())
            inner.Fail("not a record");
        else
            row(inner, i);
    }
    return Faults() == before;
}

bool ConfigReader::Each(const char* key, const char* label,
                        const std::function<void(ConfigReader&, int)>& row) {
    const nlohmann::json* v = Find(key);
    if (!v) return true;
    if (!v->is_array()) {
        Fail(fmt::format("'{}' is not a list", key));
        return false;
    }
    const int before = Faults();
    int i = 0;
    for (const nlohmann::json& r : *v) {
        ConfigReader inner(r, errors_, Place(fmt::format("{} {}", label, i)));
        // Unlike in Rows, the callback still runs for an item that is not a record. Find gives
        // nullptr for each key there, so the item keeps its defaults and later items keep their
        // index.
        if (!inner.IsRecord()) inner.Fail("not a record");
        row(inner, i++);
    }
    return Faults() == before;
}

bool ConfigReader::Inner(const char* key, const std::function<void(ConfigReader&)>& inner) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_object()) {
        Fail(fmt::format("'{}' is not a record", key));
        return false;
    }
    const int before = Faults();
    // The key itself becomes the place, without an index, since there is one record.
    ConfigReader r(*v, errors_, Place(key));
    inner(r);
    return Faults() == before;
}
