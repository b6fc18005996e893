/*
 * Converts moments between UTC time points, calendar fields and a fixed text form, and guards the
 * span the clock can hold. Earliest and Latest set that span; ParseUtc refuses text outside it,
 * and CanAdvance tells VirtualClock whether a step would pass its end. FormatUtc writes the form
 * ParseUtc reads, dropping fractions of a second.
 */
#include "platform/core/Clock.h"

#include <fmt/format.h>
#include <cmath>
#include <ctime>

namespace platform {

LocalDateTime Clock::ToLocal(TimePoint t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &secs);
#else
    localtime_r(&secs, &tm);
#endif
    // tm counts years from 1900 and months from 0, and the values must follow the field order of
    // LocalDateTime.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
}

std::string Clock::FormatUtc(TimePoint t) {
    using namespace std::chrono;
    // floor, not a truncating cast, so half a second before 1970 gives 23:59:59 of the day before.
    auto secs = floor<seconds>(t);
    auto days = floor<std::chrono::days>(secs);
    year_month_day ymd{days};
    hh_mm_ss hms{secs - days};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

TimePoint Clock::Earliest() {
    return TimePoint{};  // 1970-01-01T00:00:00Z
}

TimePoint Clock::Latest() {
    using namespace std::chrono;
    // The clock counts nanoseconds in 64 bits, which ends in April 2262; the last months stay free for
    // the frames that run after a start at the latest moment.
    return time_point_cast<system_clock::duration>(sys_days{year{2262} / January / 1});
}

std::optional<TimePoint> Clock::ParseUtc(std::string_view text) {
    using namespace std::chrono;
    // Exactly "YYYY-MM-DDTHH:MM:SSZ": digits where digits belong, nothing before or after.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    // Equal lengths make each position of shape a valid index into text below.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
              s = number(17, 2);
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses dates such as 30 February; a leap second, 60, is refused too.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    sys_seconds t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    // Compared in whole seconds before the cast below, since year 9999 would overflow 64-bit
    // nanoseconds.
    if (t < time_point_cast<seconds>(Earliest()) || t > time_point_cast<seconds>(Latest()))
        return std::nullopt;
    return time_point_cast<system_clock::duration>(t);
}

bool Clock::CanAdvance(TimePoint from, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    const double room = std::chrono::duration<double>(Latest() - from).count();
    return seconds <= room;
}

}  // namespace platform
