#pragma once
#include <string>

// Random hexadecimal texts for fault codes; every digit is drawn uniformly from 0 to 15, left to right.
namespace RandUtil {
std::string HexInt8UperCase();
std::string HexInt16UperCase();
// "0x" when contains0x, then 8 digits.
std::string HexInt32UperCase(bool contains0x);
std::string HexInt32LowerCase(bool contains0x);
char HexCharUperCase();
char HexCharLowerCase();
}  // namespace RandUtil
