/*
 * Builds random hexadecimal texts digit by digit from the game's shared generator, so a text of 8
 * digits takes 8 draws from it.
 */
#include "errors/RandUtil.h"

#include "desk/GameContext.h"
#include "platform/core/Random.h"

namespace {
std::string Digits(int count, bool upper) {
    std::string out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) out += upper ? RandUtil::HexCharUperCase() : RandUtil::HexCharLowerCase();
    return out;
}
}  // namespace

char RandUtil::HexCharUperCase() {
    // Range(0, 16) gives 0 to 15; index 16 would be the string's closing zero.
    return "0123456789ABCDEF"[GameContext::Rng().Range(0, 16)];
}

char RandUtil::HexCharLowerCase() {
    return "0123456789abcdef"[GameContext::Rng().Range(0, 16)];
}

std::string RandUtil::HexInt8UperCase() {
    return Digits(2, true);
}

std::string RandUtil::HexInt16UperCase() {
    return Digits(4, true);
}

std::string RandUtil::HexInt32UperCase(bool contains0x) {
    // The prefix takes no draw, so the digits do not depend on it.
    return (contains0x ? "0x" : "") + Digits(8, true);
}

std::string RandUtil::HexInt32LowerCase(bool contains0x) {
    return (contains0x ? "0x" : "") + Digits(8, false);
}
