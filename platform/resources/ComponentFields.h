#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/resources/TemplateReader.h"
#include "platform/resources/TemplateWriter.h"

namespace platform {

// A component names its template fields once, in `template <class V> void Fields(V& v)` (declared by
// TEMPLATE_FIELDS in its class, defined with DEFINE_TEMPLATE_FIELDS in its source file):
//   v("size", size);           a value with a FieldFormat, a node, a component, a list of nodes or
//                              components, or a handler: each goes the way its type is read and written;
//   v.Choice("align", align, {{"left", HAlign::Left}, ...}, "align is left, ...");  a named value;
//   BaseFields<Button>(v, *this);  the fields of a base class that has its own;
//   v.FailIf(size <= 0, "size must be above 0");  a fault only reading reports.
// Reading visits it with a FieldReader, writing with a FieldWriter; what only one side does goes under
// `if constexpr (V::kReads)`.

namespace field_kind {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<platform::Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<T*>> : std::true_type {};
}  // namespace field_kind

class FieldReader {
public:
    static constexpr bool kReads = true;
    explicit FieldReader(TemplateReader& r) : r_(r) {}

    template <class T>
    void operator()(const char* key, T& field) {
        if constexpr (std::is_same_v<T, BoundHandler>)
            r_.Bind(key, field);
        else if constexpr (std::is_pointer_v<T> || field_kind::IsRef<T>::value)
            Ref(key, field);
        else if constexpr (field_kind::IsRefList<T>::value)
            r_.Refs(key, field);
        else
            r_.Get(key, field);
    }

    // A text naming one of `names`; absent or empty leaves `value` alone, any other text is `fault`.
    template <class E, size_t N>
    void Choice(const char* key, E& value, const std::pair<const char*, E> (&names)[N], const char* fault) {
        std::string name;
        r_.Get(key, name);
        if (name.empty()) return;
        for (auto& [n, e] : names)
            if (name == n) {
                value = e;
                return;
            }
        r_.Fail(fault);
    }

    void FailIf(bool fault, const char* message) {
        if (fault) r_.Fail(message);
    }
    TemplateReader& Reader() { return r_; }

private:
    template <class P>
    void Ref(const char* key, P*& out) {
        r_.Ref(key, out);
    }
    template <class P>
    void Ref(const char* key, platform::Ref<P>& out) {
        if constexpr (std::is_same_v<P, Node>) {
            r_.Ref(key, out);
        } else {
            P* p = nullptr;
            r_.Ref(key, p);
            if (p) out = p;
        }
    }
    TemplateReader& r_;
};

class FieldWriter {
public:
    static constexpr bool kReads = false;
    explicit FieldWriter(TemplateWriter& w) : w_(w) {}

    template <class T>
    void operator()(const char* key, const T& field) {
        if constexpr (std::is_same_v<T, BoundHandler>)
            w_.Bind(key, field);
        else if constexpr (std::is_pointer_v<T> || field_kind::IsRef<T>::value)
            w_.Ref(key, field);
        else if constexpr (field_kind::IsRefList<T>::value)
            w_.Refs(key, field);
        else
            w_.Set(key, field);
    }

    template <class E, size_t N>
    void Choice(const char* key, const E& value, const std::pair<const char*, E> (&names)[N], const char*) {
        for (auto& [n, e] : names)
            if (value == e) return w_.Set(key, std::string(n));
    }

    void FailIf(bool, const char*) {}
    TemplateWriter& Writer() { return w_; }

private:
    TemplateWriter& w_;
};

template <class B, class C>
void BaseFields(FieldReader& v, C& self) {
    static_cast<B&>(self).B::Read(v.Reader());
}
template <class B, class C>
void BaseFields(FieldWriter& v, C& self) {
    static_cast<const B&>(self).B::Write(v.Writer());
}

}  // namespace platform

// Defines the Read and Write that TEMPLATE_FIELDS declares, both by visiting TYPE::Fields. Writing only
// looks at the fields, so it visits them through a non-const this.
#define DEFINE_TEMPLATE_FIELDS(TYPE)                                    \
    void TYPE::Read(::platform::TemplateReader& r) {                   \
        ::platform::FieldReader v(r);                                  \
        Fields(v);                                                     \
    }                                                                  \
    void TYPE::Write(::platform::TemplateWriter& w) const {            \
        ::platform::FieldWriter v(w);                                  \
        const_cast<TYPE*>(this)->Fields(v);                            \
    }                                                                  \
    static_assert(true, "DEFINE_TEMPLATE_FIELDS ends with a semicolon")
