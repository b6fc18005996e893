#include "foundation/ConfigReader.h"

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
template <class T>
std::string Shown(const std::vector<T>& v) {
    std::vector<std::string> items;
    for (const T& e : v) items.push_back(Shown(e));
    return fmt::format("[{}]", fmt::join(items, ", "));
}

}  // namespace

ConfigReader::ConfigReader(const nlohmann::json& record, std::vector<std::string>& errors, std::string where)
    : record_(record), errors_(errors), where_(std::move(where)) {}

bool ConfigReader::IsRecord() const {
    return record_.is_object();
}

const nlohmann::json* ConfigReader::Find(const char* key) const {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(key);
    return it == record_.end() ? nullptr : &*it;
}

void ConfigReader::Fail(std::string fault) {
    ++faults_;
    errors_.push_back(where_.empty() ? std::move(fault) : where_ + ": " + fault);
}

// The values of configuration tables have the shapes of template fields: one reading for both.
template <class T>
bool ConfigReader::Read(const char* key, T& out, const char* kind) {
    const nlohmann::json* v = Find(key);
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
