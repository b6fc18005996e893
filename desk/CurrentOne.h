#pragma once

// The one object of a kind that the layers below may reach while it lives: it registers itself
// (SetCurrent) and leaves (Forget); Current() is nullptr while there is none.
template <class T>
class CurrentOne {
public:
    static T* Current() { return current_; }

protected:
    CurrentOne() = default;
    ~CurrentOne() = default;
    static void SetCurrent(T* one) { current_ = one; }
    // Forgets `one` if it is the current one.
    static void Forget(const T* one) {
        if (current_ == one) current_ = nullptr;
    }

private:
    static inline T* current_ = nullptr;
};
