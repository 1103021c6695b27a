/*
 * Turns local wall-clock readings into text and back, and calculates with them by way of one count
 * of seconds since 1970-01-01. Parsing eats the text from the front, piece by piece, and checks
 * the whole as a date at the end. Differences subtract two counts; AddSeconds shifts a count and
 * splits it back into date and time. Now asks a shared, replaceable clock and falls back to the
 * system's when none is set.
 */
#include "ads/AdTime.h"

#include <cstdio>
#include <ctime>

namespace AdTime {
namespace {

std::function<LocalTime()>& Clock() {
  static std::function<LocalTime()> clock;
  return clock;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
  // Counts years from March, so that the leap day comes last. 1970-01-01 falls in year 1969: era
  // 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On an era's last day, doe 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

long long SecondsOf(const LocalTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// Reads 1 to `maxDigits` digits.
bool Number(std::string_view& s, int maxDigits, int& out) {
  int digits = 0;
  out = 0;
  // The limit ends the number, not the parse: of a month written 123 it takes 12, and the Literal
  // that follows meets the 3 and fails.
  while (digits < maxDigits && !s.empty() && s.front() >= '0' && s.front() <= '9') {
    out = out * 10 + (s.front() - '0');
    s.remove_prefix(1);
    ++digits;
  }
  return digits > 0;
}

bool Literal(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

bool TimeOfDay(std::string_view& s, LocalTime& t) {
  return Literal(s, ' ') && Number(s, 2, t.hour) && Literal(s, ':') && Number(s, 2, t.minute) && Literal(s, ':') &&
         Number(s, 2, t.second);
}

bool Valid(const LocalTime& t) {
  // The month is checked before DaysInMonth uses it as a table index. The time fields need no
  // lower bound here, because Number cannot produce a negative value.
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

}  // namespace

std::string Format(const LocalTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  return buffer;
}

std::optional<LocalTime> Parse(std::string_view text) {
  LocalTime t;
  std::string_view s = text;
  bool read = false;
  if (s.find('/') != std::string_view::npos) {
    read = Number(s, 2, t.month) && Literal(s, '/') && Number(s, 2, t.day) && Literal(s, '/') &&
           Number(s, 4, t.year) && TimeOfDay(s, t);
  } else {
    read = Number(s, 4, t.year) && Literal(s, '-') && Number(s, 2, t.month) && Literal(s, '-') &&
           Number(s, 2, t.day) && TimeOfDay(s, t);
  }
  if (!read || !s.empty() || !Valid(t)) return std::nullopt;
  return t;
}

long long SecondsBetween(const LocalTime& from, const LocalTime& to) { return SecondsOf(to) - SecondsOf(from); }

long long MinutesBetween(const LocalTime& from, const LocalTime& to) { return SecondsBetween(from, to) / 60; }

LocalTime AddSeconds(const LocalTime& time, long long seconds) {
  const long long total = SecondsOf(time) + seconds;
  long long days = total / 86400, rest = total % 86400;
  // Division truncates toward zero, so a time before 1970 can leave a negative rest. One second
  // before 1970-01-01 00:00:00 gives days 0 and rest -1, corrected to -1 and 86399: 23:59:59 on
  // 1969-12-31.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  LocalTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

LocalTime Now() {
  if (Clock()) return Clock()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetClock(std::function<LocalTime()> clock) { Clock() = std::move(clock); }
void ResetClock() { Clock() = nullptr; }

}  // namespace AdTime
