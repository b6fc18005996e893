#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/CSVSplitInfo.h"
#include "foundation/ECSVDataType.h"

// Cuts a CSV file's bytes into slices and decodes slices; works on bytes, never on decoded text.
class CSVParser {
public:
    using Bytes = std::span<const std::uint8_t>;

    static constexpr std::array<std::uint8_t, 3> intType{'i', 'n', 't'};
    static constexpr std::array<std::uint8_t, 3> strType{'s', 't', 'r'};

    // Appends the pieces of [dataStart, dataEnd] separated by splitChar. The byte at dataStart is never a
    // separator and the byte at dataEnd never belongs to the last piece; an empty last piece is dropped.
    static void SplitData(Bytes data, std::vector<CSVSplitInfo>& splits, std::int32_t dataStart,
                          std::int32_t dataEnd, std::uint8_t splitChar);
    static std::vector<CSVSplitInfo> SplitData(Bytes data, std::int32_t dataStart, std::int32_t dataEnd,
                                               std::uint8_t splitChar);
    // The first piece of the range; without a separator, {dataStart, 0}.
    static CSVSplitInfo GetFirstSplit(Bytes data, std::int32_t dataStart, std::int32_t dataEnd,
                                      std::uint8_t splitChar);
    // Decimal digits, unchecked: every byte counts as (byte - '0'); an empty slice is 0.
    static std::int32_t GetInt(Bytes data, CSVSplitInfo splitInfo);
    // Each byte becomes the character of the same code (0 to 255), returned as UTF-8.
    static std::string GetString(Bytes data, CSVSplitInfo splitInfo);
    static ECSVDataType GetDataType(Bytes data, CSVSplitInfo splitInfo);
    // True when the slice has exactly the bytes of typeData.
    static bool IsType(std::span<const std::uint8_t> typeData, Bytes data, CSVSplitInfo splitInfo);

private:
    // The part of a slice that lies inside the data.
    static Bytes View(Bytes data, CSVSplitInfo splitInfo);
};
