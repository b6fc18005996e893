#pragma once
#include <memory>

// A lazily created, process-wide instance of a plain class T (which derives from SingletonClass<T>).
// The slot is filled on first access and never cleared while the game runs.
template <class T>
class SingletonClass {
public:
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }
    // The same instance under a second name.
    static T& Singleton() { return Instance(); }
    // Creates the instance now, for singletons whose constructor has work to do.
    static void CheckInstance() { (void)Singleton(); }
    static bool HasInstance() { return _instance != nullptr; }

    // Tests only: forgets the instance, so that the next access makes a fresh one.
    static void ResetInstanceForTests() { _instance.reset(); }

protected:
    SingletonClass() = default;

private:
    static inline std::unique_ptr<T> _instance;
};
