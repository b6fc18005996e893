#pragma once

// The run time the server window shows, as the panels inside it read it.
class ServerRunClock {
public:
    // The run time now, in seconds.
    virtual double RunTime() const = 0;
    // The game time at which the run time reaches this many seconds, while the clock counts.
    virtual double GameTimeAtRunTime(double seconds) const = 0;
    // The window is shown, so its clock counts.
    virtual bool ClockShown() const = 0;

protected:
    ServerRunClock() = default;
    ~ServerRunClock() = default;
};
