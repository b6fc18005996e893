/*
 * Turns a colour written as hex text into its four channels.
 */
#include "platform/core/Math.h"

namespace platform {

bool ParseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha keeps its 255 when only six digits are given: "#ff8000" fills the first three entries
    // with 255, 128 and 0.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = uint8_t(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace platform
