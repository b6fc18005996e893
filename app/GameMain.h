#pragma once

// The game's entry: parses the command line, picks the window, the headless driver or the page, runs the
// game and returns the process's exit status. The desktop's main and the Android library's SDL_main call it.
int GameMain(int argc, char** argv);
