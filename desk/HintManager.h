#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "desk/Hint.h"
#include "foundation/SingletonClass.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Node;
}

// Named hint bubbles on the desk panel, at most one live bubble per name.
class HintManager : public SingletonClass<HintManager> {
public:
    // The corner of the bubble relative to its arrow tip.
    enum class Type : std::int32_t { LeftBottom = 0, LeftTop = 1, RightTop = 2, RightBottom = 3, Max = 4 };
    static std::string TypeName(Type type);
    // Seconds a hidden bubble stays before it goes.
    static constexpr double HideDelay = 5;

    // Opens "Hint" + the type's name with its tip on pointTo and the text "Hint" + name from the table;
    // false, changing nothing, when a hint of that name is live or the bubble could not be made.
    bool Show(const std::string& name, platform::Node* pointTo, Type hintType);
    // The same, hidden again after timeSec seconds.
    bool Show(const std::string& name, platform::Node* pointTo, Type hintType, double timeSec);
    // Forgets the live hint of that name now and destroys its bubble HideDelay seconds later.
    void Hide(const std::string& name);
    // Destroys the live hint of that name now.
    void Destroy(const std::string& name);
    void DestroyAll();
    // The live hint of that name, or nullptr.
    Hint* Find(const std::string& name);

private:
    friend class SingletonClass<HintManager>;
    HintManager() = default;
    static platform::Routine HideAfter(std::string name, double seconds);
    static platform::Routine DestroyAfter(platform::Ref<Hint> hint, double seconds);
    // Puts the bubble's origin on the centre of the target as it is on screen now.
    static void PlaceAt(platform::Node& bubble, const platform::Node& target);

    std::map<std::string, platform::Ref<Hint>> hints;
};
