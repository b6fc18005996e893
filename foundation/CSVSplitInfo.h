#pragma once
#include <cstdint>

// A slice of a CSV file's bytes: the first and last byte positions, both inclusive. A slice whose end
// lies before its start is empty.
struct CSVSplitInfo {
    std::int32_t start = 0;
    std::int32_t end = -1;

    bool IsEmpty() const { return end < start; }
    std::int32_t Length() const { return IsEmpty() ? 0 : end - start + 1; }
    bool operator==(const CSVSplitInfo&) const = default;
};
