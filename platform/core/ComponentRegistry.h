#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace platform {

class Component;

// A handler that a template can bind a button (or toggle, or list) to, by name. The argument is the
// template's "arg" value, or the widget's own value (a toggle's new state).
using Handler = std::function<void(Component& target, const nlohmann::json& arg)>;

// Maps component type names to factories and named handlers; each class registers itself.
class ComponentRegistry {
public:
    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<bool(const Component&)> isInstance;
        std::unordered_map<std::string, Handler> handlers;
    };

    static TypeInfo* Find(std::string_view name);
    static const std::string& NameOf(const Component& c);
    static const std::string& NameOf(std::type_index type);
    static TypeInfo& Add(std::string name, std::type_index type,
                         std::function<std::unique_ptr<Component>()> create,
                         std::function<bool(const Component&)> isInstance);
    // The handler registered under this name by the type, or nullptr.
    static const Handler* FindHandler(std::string_view typeName, std::string_view handler);
};

// The typed face of a registration, used inside REGISTER_COMPONENT blocks.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentRegistry::TypeInfo& info) : info_(info) {}
    ComponentType& Handler(const std::string& name, void (T::*method)()) {
        info_.handlers[name] = [method](Component& c, const nlohmann::json&) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    ComponentType& Handler(const std::string& name, void (T::*method)(int)) {
        info_.handlers[name] = [method](Component& c, const nlohmann::json& arg) {
            (static_cast<T&>(c).*method)(arg.is_number() ? arg.get<int>() : 0);
        };
        return *this;
    }
    ComponentType& Handler(const std::string& name, void (T::*method)(bool)) {
        info_.handlers[name] = [method](Component& c, const nlohmann::json& arg) {
            (static_cast<T&>(c).*method)(arg.is_boolean() ? arg.get<bool>()
                                                          : arg.is_number() && arg.get<int>() != 0);
        };
        return *this;
    }
    ComponentType& Handler(const std::string& name, void (T::*method)(const std::string&)) {
        info_.handlers[name] = [method](Component& c, const nlohmann::json& arg) {
            (static_cast<T&>(c).*method)(arg.is_string() ? arg.get<std::string>() : arg.dump());
        };
        return *this;
    }

private:
    ComponentRegistry::TypeInfo& info_;
};

template <class T>
bool RegisterComponentType(const char* name, void (*fill)(ComponentType<T>&)) {
    auto& info = ComponentRegistry::Add(
        name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    ComponentType<T> type(info);
    fill(type);
    return true;
}

}  // namespace platform

// Registers a component class under a name for templates, with a block that may add handlers:
//   REGISTER_COMPONENT(UIMyComputer, UIMyComputer) { type.Handler("OnClose", &UIMyComputer::OnClose); }
#define REGISTER_COMPONENT(NAME, ...)                                                  \
    static void SitterRegister_##NAME(::platform::ComponentType<__VA_ARGS__>& type);   \
    [[maybe_unused]] static const bool sitterRegistered_##NAME =                       \
        ::platform::RegisterComponentType<__VA_ARGS__>(#NAME, &SitterRegister_##NAME); \
    static void SitterRegister_##NAME([[maybe_unused]] ::platform::ComponentType<__VA_ARGS__>& type)
