/*
 * Keeps one process-wide table of component types, filled through Add and looked up by name or by
 * C++ type. The name map owns each TypeInfo, while the type map and the ordered list hold plain
 * pointers to it. Unknown names give nullptr and unknown types an empty string.
 */
#include "platform/core/ComponentRegistry.h"

#include <vector>

#include "platform/core/Component.h"

namespace platform {
namespace {
struct Registry {
    std::unordered_map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>> byName;
    std::unordered_map<std::type_index, ComponentRegistry::TypeInfo*> byType;
    std::vector<ComponentRegistry::TypeInfo*> ordered;
};
Registry& Get() {
    // Built on the first call, so registrations run by static initialisers in other source files
    // find it ready whatever their order.
    static Registry registry;
    return registry;
}
}  // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                                    std::function<std::unique_ptr<Component>()> create,
                                                    std::function<bool(const Component&)> isInstance) {
    Registry& r = Get();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = std::move(create);
    info->isInstance = std::move(isInstance);
    // Taken before the move below empties info; the TypeInfo itself stays where it is on the heap.
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[type] = raw;
    r.ordered.push_back(raw);
    return *raw;
}

ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    Registry& r = Get();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second.get();
}

const std::string& ComponentRegistry::NameOf(const Component& c) {
    return NameOf(typeid(c));
}

const std::string& ComponentRegistry::NameOf(std::type_index type) {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string empty;
    Registry& r = Get();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? empty : it->second->name;
}

const Handler* ComponentRegistry::FindHandler(std::string_view typeName, std::string_view handler) {
    TypeInfo* info = Find(typeName);
    if (!info) return nullptr;
    auto it = info->handlers.find(std::string(handler));
    return it == info->handlers.end() ? nullptr : &it->second;
}

}  // namespace platform
