#pragma once
#include <memory>

// A lazily created, process-wide instance of a plain class T (which derives from SingletonClass<T>).
// The slot is filled on first access; the game-wide managers are ended by the entry object's context
// (GameContext), the others live until the process ends.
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

    // Ends the instance; the next access makes a fresh one.
    static void EndInstance() { _instance.reset(); }
    // Tests only: the same, for a test that stands for a restart of the app.
    static void ResetInstanceForTests() { EndInstance(); }

protected:
    SingletonClass() = default;

private:
    static inline std::unique_ptr<T> _instance;
};
