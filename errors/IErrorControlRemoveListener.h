#pragma once

class ErrorControl;

// Whom an error window tells when the player has answered it: the server's run logic, or the
// fault-clicking game's error manager and tutorial modes.
class IErrorControlRemoveListener {
public:
    virtual ~IErrorControlRemoveListener() = default;
    // The window has destroyed itself (its node goes at the end of the frame); called once per window.
    virtual void RemoveError(ErrorControl* errorControl) = 0;
};
