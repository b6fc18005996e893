/*
 * Turns one CSV row into the fields of a record by position: piece i, column type i and field i
 * belong together. Fields() hands out typed pointers into the record, and WriteData writes through
 * them, so a derived class's list must follow the column order.
 */
#include "foundation/ConfigObject.h"

#include <fmt/format.h>
#include <algorithm>

#include "foundation/CSVParser.h"

bool ConfigObject::WriteData(std::span<const std::uint8_t> data, const std::vector<ECSVDataType>& types,
                             CSVSplitInfo splitInfo, std::vector<std::string>& errors) {
    std::vector<FieldRef> fields = Fields();
    std::vector<CSVSplitInfo> pieces = CSVParser::SplitData(data, splitInfo.start, splitInfo.end, ',');
    const size_t fieldCount = fields.size(), pieceCount = pieces.size(), typeCount = types.size();
    // A true result does not mean that fields were written: here the record is accepted with its
    // defaults.
    if (pieceCount != fieldCount && typeCount != fieldCount) return true;
    if (pieceCount == 0) return true;

    // The shortest list sets the limit. With 3 fields, 3 types and 5 pieces, three are written and
    // one fault covers the other two; with 2 pieces the third field keeps its default.
    size_t count = std::min({pieceCount, fieldCount, typeCount});
    if (count < pieceCount)
        errors.push_back(
            fmt::format("{} fields, more than its {} types or {} record fields; the extra fields "
                        "are ignored",
                        pieceCount, typeCount, fieldCount));
    for (size_t i = 0; i < count; ++i) {
        switch (types[i]) {
            case ECSVDataType::Int:
                if (auto** field = std::get_if<std::int32_t*>(&fields[i])) {
                    **field = CSVParser::GetInt(data, pieces[i]);
                    break;
                }
                // Fields before column i are already written at this point, so a caller must
                // discard the record on false, as ConfigFile::Get does.
                errors.push_back(fmt::format("column {} is int but its record field is a string", i));
                return false;
            case ECSVDataType::String:
                if (auto** field = std::get_if<std::string*>(&fields[i])) {
                    **field = CSVParser::GetString(data, pieces[i]);
                    break;
                }
                errors.push_back(fmt::format("column {} is str but its record field is an integer", i));
                return false;
            // The piece is skipped but still uses up its position, so later columns stay aligned
            // with their fields.
            case ECSVDataType::None:
                break;
        }
    }
    return true;
}
