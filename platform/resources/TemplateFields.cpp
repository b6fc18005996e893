/*
 * Converts template values between JSON and the engine's field types. The numeric reads check type
 * and range before they assign, so a rejected value leaves the caller's default in place. The
 * float, double and vector reads share one range limit, while int and colour parts have their own
 * checks. The writers produce plain values or lists that the matching Read accepts.
 */
#include "platform/resources/TemplateFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

using nlohmann::json;

namespace {
bool InRange(const json& v) {
    // NaN fails this comparison too, so it is rejected along with numbers that are too large.
    return v.is_number() && std::abs(v.get<double>()) <= kLargestTemplateNumber;
}
}  // namespace

bool ReadNumbers(const json& v, float* out, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    // A separate pass before any write: with [1, 2, "x"] nothing reaches `out`, not even the first
    // two numbers.
    for (const json& e : v)
        if (!InRange(e)) return false;
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

bool FieldFormat<bool>::Read(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool FieldFormat<int>::Read(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // Non-negative integers are parsed as unsigned, so they are compared as such:
    // 18446744073709551615 read as signed 64-bit would become -1 and pass. 3000000000 exceeds
    // 2147483647 and is refused here instead of being cut down by get<int>.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(INT32_MAX)
                               : v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)
        return false;
    out = v.get<int>();
    return true;
}

bool FieldFormat<float>::Read(const json& v, float& out) {
    if (!InRange(v)) return false;
    out = v.get<float>();
    return true;
}

bool FieldFormat<double>::Read(const json& v, double& out) {
    if (!InRange(v)) return false;
    out = v.get<double>();
    return true;
}

bool FieldFormat<std::string>::Read(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool FieldFormat<Vec2>::Read(const json& v, Vec2& out) {
    float f[2];
    if (!ReadNumbers(v, f, 2, 2)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldFormat<Vec3>::Read(const json& v, Vec3& out) {
    // The zeros matter: a two-number list fills only the first two places, so [4, 5] becomes (4,
    // 5, 0).
    float f[3] = {0, 0, 0};
    if (!ReadNumbers(v, f, 2, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldFormat<Color>::Read(const json& v, Color& out) {
    if (v.is_string()) return ParseColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // Alpha starts opaque for three-part lists. Parts outside the range are clamped, not refused:
    // [300, -5, 10] gives 255, 0, 10, 255.
    int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer()) return false;
        c[i] = std::clamp(v[i].get<int>(), 0, 255);
    }
    out = {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])};
    return true;
}

json FieldFormat<bool>::Write(const bool& value) {
    return value;
}
json FieldFormat<int>::Write(const int& value) {
    return value;
}
json FieldFormat<float>::Write(const float& value) {
    return value;
}
json FieldFormat<double>::Write(const double& value) {
    return value;
}
json FieldFormat<std::string>::Write(const std::string& value) {
    return value;
}
json FieldFormat<Vec2>::Write(const Vec2& value) {
    return json::array({value.x, value.y});
}
json FieldFormat<Vec3>::Write(const Vec3& value) {
    return json::array({value.x, value.y, value.z});
}
json FieldFormat<Color>::Write(const Color& value) {
    // Always four numbers, so a colour read from "#rrggbb" is written back as a list with its
    // alpha.
    return json::array({value.r, value.g, value.b, value.a});
}

}  // namespace platform
