// serversitter: the game as a program of its own (desktop, headless, the page).
#include "app/GameMain.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv);
}
