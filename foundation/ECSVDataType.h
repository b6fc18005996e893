#pragma once

// The type of a CSV column, from the table's second line.
enum class ECSVDataType : int {
    None = 0,
    Int = 1,
    String = 2,
};
