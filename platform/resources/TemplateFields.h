#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// How a template field of type T is written in JSON. Each format has `Read(json, T&)`, false when the
// value has another shape (and `out` is then left alone), its counterpart `Write(value)`, which Read takes
// back unchanged, and names what it wants for the error line: `kOne` after "is not" ("a whole number"),
// `kMany` after "a list of" ("whole numbers").
template <class T>
struct FieldFormat;

template <>
struct FieldFormat<bool> {
    static constexpr const char* kOne = "true or false";
    static constexpr const char* kMany = "true or false values";
    static bool Read(const nlohmann::json& v, bool& out);
    static nlohmann::json Write(const bool& value);
};
template <>
struct FieldFormat<int> {
    static constexpr const char* kOne = "a whole number (32-bit)";
    static constexpr const char* kMany = "whole numbers";
    static bool Read(const nlohmann::json& v, int& out);
    static nlohmann::json Write(const int& value);
};
template <>
struct FieldFormat<float> {
    static constexpr const char* kOne = "a number (from -10000000 to 10000000)";
    static constexpr const char* kMany = "numbers";
    static bool Read(const nlohmann::json& v, float& out);
    static nlohmann::json Write(const float& value);
};
template <>
struct FieldFormat<double> {
    static constexpr const char* kOne = "a number (from -10000000 to 10000000)";
    static constexpr const char* kMany = "numbers";
    static bool Read(const nlohmann::json& v, double& out);
    static nlohmann::json Write(const double& value);
};
template <>
struct FieldFormat<std::string> {
    static constexpr const char* kOne = "a text";
    static constexpr const char* kMany = "texts";
    static bool Read(const nlohmann::json& v, std::string& out);
    static nlohmann::json Write(const std::string& value);
};
template <>
struct FieldFormat<Vec2> {
    static constexpr const char* kOne = "a pair of numbers (each from -10000000 to 10000000)";
    static constexpr const char* kMany = "pairs of numbers";
    static bool Read(const nlohmann::json& v, Vec2& out);
    static nlohmann::json Write(const Vec2& value);
};
// [x, y] or [x, y, z]; z is 0 when left out.
template <>
struct FieldFormat<Vec3> {
    static constexpr const char* kOne = "2 or 3 numbers (each from -10000000 to 10000000)";
    static constexpr const char* kMany = "lists of 2 or 3 numbers";
    static bool Read(const nlohmann::json& v, Vec3& out);
    static nlohmann::json Write(const Vec3& value);
};
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with 0..255 parts.
template <>
struct FieldFormat<Color> {
    static constexpr const char* kOne = "a colour (#rrggbb, #rrggbbaa or [r, g, b, a])";
    static constexpr const char* kMany = "colours";
    static bool Read(const nlohmann::json& v, Color& out);
    static nlohmann::json Write(const Color& value);
};

// A list of any readable type; one element of another shape rejects the whole list.
template <class T>
struct FieldFormat<std::vector<T>> {
    static bool Read(const nlohmann::json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!FieldFormat<T>::Read(v[i], items[i])) return false;
        out = std::move(items);
        return true;
    }
    static nlohmann::json Write(const std::vector<T>& values) {
        nlohmann::json list = nlohmann::json::array();
        for (const T& v : values) list.push_back(FieldFormat<T>::Write(v));
        return list;
    }
};

// What a field of type T should be, for error lines: One() after "is not" ("a list of numbers"), Many()
// inside a larger list ("lists of numbers").
template <class T>
struct FieldExpected {
    static std::string One() { return FieldFormat<T>::kOne; }
    static std::string Many() { return FieldFormat<T>::kMany; }
};
template <class T>
struct FieldExpected<std::vector<T>> {
    static std::string One() { return "a list of " + FieldExpected<T>::Many(); }
    static std::string Many() { return "lists of " + FieldExpected<T>::Many(); }
};

// Numbers in templates are sizes, positions, times and counts: anything beyond this either way is a
// mistake that would overflow the pixel arithmetic downstream.
inline constexpr double kLargestTemplateNumber = 1e7;

// Reads `min`..`max` numbers (each within kLargestTemplateNumber) of a JSON list into `out`; false for
// anything else.
bool ReadNumbers(const nlohmann::json& v, float* out, size_t min, size_t max);

}  // namespace platform
