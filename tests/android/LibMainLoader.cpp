// Starts the game the way SDL's Android activity does: loads libmain.so and calls its SDL_main with the
// command line. Built next to the game's binary, so that the assets beside it are found as they are by it.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    void* library = dlopen(SITTER_LIBMAIN, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "can't load %s: %s\n", SITTER_LIBMAIN, dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "%s has no SDL_main\n", SITTER_LIBMAIN);
        return 3;
    }
    return entry(argc, argv);
}
