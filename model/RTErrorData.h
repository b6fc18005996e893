#pragma once

// One live error as the error managers handle it; never saved.
struct RTErrorData {
    int id = 0;          // the error kind
    int errorScore = 0;  // copied from the kind
    // The window's local position in the desk panel; set only for a reloaded saved error.
    float x = 0;
    float y = 0;
};
