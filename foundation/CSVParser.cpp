/*
 * Cuts raw table bytes into pieces and reads them as numbers, texts or type names. SplitData and
 * GetFirstSplit only record index pairs, both ends inclusive, without copying; GetInt, GetString
 * and IsType read a pair through View, which clips it to the data. A pair has meaning only with
 * the bytes it was made from.
 */
#include "foundation/CSVParser.h"

#include <algorithm>

void CSVParser::SplitData(Bytes data, std::vector<CSVSplitInfo>& splits, std::int32_t dataStart,
                          std::int32_t dataEnd, std::uint8_t splitChar) {
    // A separator at dataEnd itself is still found if the data reaches that far. Empty data gives
    // -1 here, so the loop does not run.
    const std::int32_t lastByte = std::min<std::int64_t>(dataEnd, std::int64_t(data.size()) - 1);
    std::int32_t pieceStart = dataStart;
    for (std::int32_t q = std::max(dataStart + 1, 0); q <= lastByte; ++q) {
        if (data[size_t(q)] != splitChar) continue;
        // Two separators in a row give an empty piece whose end is one below its start: "1,,2"
        // with dataEnd 4 gives {0, 0}, {2, 1} and {3, 3}.
        splits.push_back({pieceStart, q - 1});
        pieceStart = q + 1;
    }
    // When nothing is left, as after a separator at the very end, no last piece is added.
    if (pieceStart <= dataEnd - 1) splits.push_back({pieceStart, dataEnd - 1});
}

std::vector<CSVSplitInfo> CSVParser::SplitData(Bytes data, std::int32_t dataStart, std::int32_t dataEnd,
                                               std::uint8_t splitChar) {
    std::vector<CSVSplitInfo> splits;
    SplitData(data, splits, dataStart, dataEnd, splitChar);
    return splits;
}

CSVSplitInfo CSVParser::GetFirstSplit(Bytes data, std::int32_t dataStart, std::int32_t dataEnd,
                                      std::uint8_t splitChar) {
    const std::int32_t lastByte = std::min<std::int64_t>(dataEnd, std::int64_t(data.size()) - 1);
    for (std::int32_t q = std::max(dataStart + 1, 0); q <= lastByte; ++q)
        if (data[size_t(q)] == splitChar) return {dataStart, q - 1};
    // With no separator the end is 0, not dataEnd - 1 as in SplitData; for a dataStart above 0,
    // View then gives nothing.
    return {dataStart, 0};
}

CSVParser::Bytes CSVParser::View(Bytes data, CSVSplitInfo splitInfo) {
    const std::int64_t first = std::max<std::int64_t>(splitInfo.start, 0);
    const std::int64_t last = std::min<std::int64_t>(splitInfo.end, std::int64_t(data.size()) - 1);
    if (last < first) return {};
    return data.subspan(size_t(first), size_t(last - first + 1));
}

std::int32_t CSVParser::GetInt(Bytes data, CSVSplitInfo splitInfo) {
    // Unsigned arithmetic wraps like the table tools' 32-bit integers instead of overflowing.
    std::uint32_t value = 0;
    // "12" gives 1, then 1 * 10 + 2 = 12. The bytes must be digits, as no sign or space is
    // handled; an empty piece gives 0.
    for (std::uint8_t b : View(data, splitInfo)) value = value * 10u + std::uint32_t(int(b) - 48);
    return std::int32_t(value);
}

std::string CSVParser::GetString(Bytes data, CSVSplitInfo splitInfo) {
    std::string out;
    Bytes bytes = View(data, splitInfo);
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes) {
        if (b < 0x80) {
            out.push_back(char(b));
        } else {
            // Bytes from 0x80 up are taken as Latin-1 and become two UTF-8 bytes: 0xE9 gives 0xC3
            // 0xA9.
            out.push_back(char(0xC0 | (b >> 6)));
            out.push_back(char(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

ECSVDataType CSVParser::GetDataType(Bytes data, CSVSplitInfo splitInfo) {
    if (IsType(intType, data, splitInfo)) return ECSVDataType::Int;
    if (IsType(strType, data, splitInfo)) return ECSVDataType::String;
    return ECSVDataType::None;
}

bool CSVParser::IsType(std::span<const std::uint8_t> typeData, Bytes data, CSVSplitInfo splitInfo) {
    if (splitInfo.Length() != std::int32_t(typeData.size())) return false;
    Bytes bytes = View(data, splitInfo);
    // View may have clipped the piece; without the second size check a shortened piece would match
    // as a prefix.
    return bytes.size() == typeData.size() && std::equal(bytes.begin(), bytes.end(), typeData.begin());
}
