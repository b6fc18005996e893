#pragma once
#include <memory>

namespace platform {

// Gives an object a token that expires when the object is freed, so that handles can tell it is gone.
class Lifetime {
public:
    const std::shared_ptr<char>& AliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A non-owning handle to a node or component that reads as empty once its target is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target) {  // NOLINT: implicit by design
        if (target) alive_ = target->AliveToken();
    }
    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    std::weak_ptr<char> alive_;
    T* ptr_ = nullptr;
};

}  // namespace platform
