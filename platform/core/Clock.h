#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;

// A local calendar moment as the device shows it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;    // 0 = Sunday
    int dayOfYear = 0;  // 0-based
};

// The wall clock. The real one reads the system; the virtual one (tests, headless runs) moves only when told.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Local time in the process's time zone (TZ).
    LocalDateTime LocalNow() const { return ToLocal(UtcNow()); }
    // Moves a virtual clock forward; the real clock ignores it.
    virtual void Advance(std::chrono::duration<double>) {}

    static LocalDateTime ToLocal(TimePoint t);
    // "2026-01-01T12:00:00Z": UTC to whole seconds, independent of the device's culture.
    static std::string FormatUtc(TimePoint t);
    // Exactly that form, from Earliest() to Latest(); anything else is nullopt.
    static std::optional<TimePoint> ParseUtc(std::string_view text);
    // The span of moments the game can hold: 1970-01-01T00:00:00Z to 2262-01-01T00:00:00Z.
    static TimePoint Earliest();
    static TimePoint Latest();
    // Whether moving forward `seconds` from `from` stays within Latest() (false for NaN, infinity or < 0).
    static bool CanAdvance(TimePoint from, double seconds);
};

class SystemClock final : public Clock {
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TimePoint start) : now_(start) {}
    TimePoint UtcNow() const override { return now_; }
    // Stops at Latest(): the clock never wraps around.
    void Advance(std::chrono::duration<double> d) override {
        if (!(d.count() > 0)) return;
        now_ = CanAdvance(now_, d.count())
                   ? now_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(d)
                   : Latest();
    }
    void Set(TimePoint t) { now_ = t; }

private:
    TimePoint now_;
};

}  // namespace platform
