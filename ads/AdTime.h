#pragma once
// Wall-clock times of the advert pacing, as stored in the preferences.
//
// Written in one fixed form whatever the locale: month/day/year
// hour:minute:second, two digits each but a four-digit year, 24-hour clock
// ("09/30/2021 18:05:00"). Read in that form and in year-month-day form
// ("2021-9-9 12:00:00", the first-start value), one or two digits allowed
// wherever two are written. Differences are between local wall-clock
// readings, so a change of daylight saving time moves them by an hour,
// as it moves the clock the player sees.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace AdTime {

struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const LocalTime&) const = default;
};

std::string Format(const LocalTime& time);
// Nothing for a text in neither form or a date that does not exist.
std::optional<LocalTime> Parse(std::string_view text);
// Whole minutes from `from` to `to`, truncated toward zero: negative when
// `from` is later.
long long MinutesBetween(const LocalTime& from, const LocalTime& to);
// Seconds from `from` to `to`: negative when `from` is later.
long long SecondsBetween(const LocalTime& from, const LocalTime& to);
// The wall-clock reading `seconds` later (earlier when negative).
LocalTime AddSeconds(const LocalTime& time, long long seconds);

// The local time now; a test may put its own clock in.
LocalTime Now();
void SetClock(std::function<LocalTime()> clock);
void ResetClock();

}  // namespace AdTime
