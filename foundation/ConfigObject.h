#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "foundation/CSVSplitInfo.h"
#include "foundation/ECSVDataType.h"

// The base of every CSV row record. A record class declares one public field per column, in column order,
// each a 32-bit integer or a string, and lists them in Fields().
class ConfigObject {
public:
    using FieldRef = std::variant<std::int32_t*, std::string*>;

    virtual ~ConfigObject() = default;

    // Fills the fields by position from the row slice, the way every configuration reader does: what is
    // wrong adds one text to `errors` for the table to report. Returns false (the record is refused) when a
    // column's type does not match its field; a row whose piece count fits neither the fields nor the types
    // writes nothing; pieces beyond the types or fields are left out with one fault.
    bool WriteData(std::span<const std::uint8_t> data, const std::vector<ECSVDataType>& types,
                   CSVSplitInfo splitInfo, std::vector<std::string>& errors);

protected:
    // This record's public fields in declaration order.
    virtual std::vector<FieldRef> Fields() = 0;
};
