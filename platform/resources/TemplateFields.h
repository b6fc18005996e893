#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// How a template field of type T is written in JSON. Each format has `Read(json, T&)`, false when the
// value has another shape (and `out` is then left alone), and names what it wants for the error line:
// `kOne` after "is not" ("a whole number"), `kMany` after "a list of" ("whole numbers").
template <class T>
struct FieldFormat;

template <>
struct FieldFormat<bool> {
    static constexpr const char* kOne = "true or false";
    static constexpr const char* kMany = "true or false values";
    static bool Read(const nlohmann::json& v, bool& out);
};
template <>
struct FieldFormat<int> {
    static constexpr const char* kOne = "a whole number";
    static constexpr const char* kMany = "whole numbers";
    static bool Read(const nlohmann::json& v, int& out);
};
template <>
struct FieldFormat<float> {
    static constexpr const char* kOne = "a number";
    static constexpr const char* kMany = "numbers";
    static bool Read(const nlohmann::json& v, float& out);
};
template <>
struct FieldFormat<double> {
    static constexpr const char* kOne = "a number";
    static constexpr const char* kMany = "numbers";
    static bool Read(const nlohmann::json& v, double& out);
};
template <>
struct FieldFormat<std::string> {
    static constexpr const char* kOne = "a text";
    static constexpr const char* kMany = "texts";
    static bool Read(const nlohmann::json& v, std::string& out);
};
template <>
struct FieldFormat<Vec2> {
    static constexpr const char* kOne = "a pair of numbers";
    static constexpr const char* kMany = "pairs of numbers";
    static bool Read(const nlohmann::json& v, Vec2& out);
};
// [x, y] or [x, y, z]; z is 0 when left out.
template <>
struct FieldFormat<Vec3> {
    static constexpr const char* kOne = "2 or 3 numbers";
    static constexpr const char* kMany = "lists of 2 or 3 numbers";
    static bool Read(const nlohmann::json& v, Vec3& out);
};
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with 0..255 parts.
template <>
struct FieldFormat<Color> {
    static constexpr const char* kOne = "a colour (#rrggbb, #rrggbbaa or [r, g, b, a])";
    static constexpr const char* kMany = "colours";
    static bool Read(const nlohmann::json& v, Color& out);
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
};

// Reads `min`..`max` numbers of a JSON list into `out`; false for anything else.
bool ReadNumbers(const nlohmann::json& v, float* out, size_t min, size_t max);

}  // namespace platform
