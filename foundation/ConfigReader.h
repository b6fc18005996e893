#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

// Reads the fields of one configuration record (a JSON object) over their defaults and collects what is
// wrong, one text per fault, in the list it is given: an absent field keeps its value without a word; one
// of another shape, or out of range, keeps its value and adds "'key' is not a whole number". The loader
// decides what a fault costs (the default stays, or the record is refused) and logs the list under its
// own prefix.
class ConfigReader {
public:
    // `record` must outlive the reader. A record that is not a JSON object reads as one without fields.
    // `where`, when given, opens each fault ("profile 0 stretch 1: 'roundCount' is not a whole number").
    // `Where()` gives it back, for the readers of records kept in other assets.
    ConfigReader(const nlohmann::json& record, std::vector<std::string>& errors, std::string where = {});

    bool IsRecord() const;
    const std::string& Where() const { return where_; }
    // The field's JSON value; nullptr when absent.
    const nlohmann::json* Find(const char* key) const;

    // Each is true when the field is absent or was read, false (with one fault) when it keeps its value.
    bool Get(const char* key, int& out);
    bool Get(const char* key, bool& out);
    bool Get(const char* key, std::string& out);
    bool Get(const char* key, std::vector<std::string>& out);
    bool Get(const char* key, std::vector<int>& out);
    // A whole number of at least `least`; a smaller one keeps `out` with "'key' is N, below least".
    bool AtLeast(const char* key, int least, int& out);

    // Grids are read whole or not at all, so their parts are required: an absent one is a fault too.
    // One row of exactly out.size() cells, each true/false or a whole number (non-zero is set). A row
    // that is absent, of another length or holding another value keeps `out` and adds one fault.
    bool Cells(const char* key, std::span<bool> out);
    // A list of exactly `count` records, each read by `row` through a reader whose faults open with
    // "<where> <key> <index>". False (with one fault, no row read) when the list is absent or another length.
    bool Rows(const char* key, int count, const std::function<void(ConfigReader&, int)>& row);
    // A list of records of any length, each read by `row` through a reader whose faults open with
    // "<where> <label> <index>"; an item that is not a record adds "not a record" and is read as one without
    // fields, so the rows keep their places. An absent list reads nothing, without a word; a field that is
    // not a list is a fault.
    bool Each(const char* key, const char* label, const std::function<void(ConfigReader&, int)>& row);
    // The field's record, read by `inner` the same way; an absent field or one that is not a record is a
    // fault.
    bool Inner(const char* key, const std::function<void(ConfigReader&)>& inner);

    // Ends every fault of a field that keeps its default with "; using <the value kept>".
    void SayKeptValues() { sayKept_ = true; }
    // A fault of the record's own (a value that breaks a rule across fields).
    void Fail(std::string fault);
    // Faults added to the list since this reader was made (those of its rows and inner records included).
    int Faults() const;

private:
    template <class T>
    bool Read(const char* key, T& out, const char* kind);
    const nlohmann::json& record_;
    std::vector<std::string>& errors_;
    std::string Place(const std::string& part) const;
    std::string where_;
    size_t start_ = 0;
    bool sayKept_ = false;
};
