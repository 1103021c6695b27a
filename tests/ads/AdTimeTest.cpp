/*
 * Pins how advert times are written, read and counted. Tables of cases drive the parser and the
 * minute count, while single tests cover the written form and the calendar arithmetic. Writing and
 * reading are checked against each other, and the minute count is fed with times that the seconds
 * arithmetic produced, so a fault in one helper can surface in the test of another.
 */
#include <gtest/gtest.h>

#include "ads/AdTime.h"

namespace {

using AdTime::LocalTime;

TEST(AdTime, WritesMonthDayYearWithTwoDigitsAndA24HourClock) {
  EXPECT_EQ(AdTime::Format({2021, 9, 30, 18, 5, 0}), "09/30/2021 18:05:00");
  EXPECT_EQ(AdTime::Format({2024, 1, 2, 3, 4, 5}), "01/02/2024 03:04:05");
}

struct ParseCase {
  const char* text;
  std::optional<LocalTime> expected;
};

class AdTimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AdTimeParse, ReadsBothFormsAndNothingElse) {
  EXPECT_EQ(AdTime::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Unpadded fields are read, as in 2/29/2024 7:08:09, but trailing text, a missing seconds field
// and dates absent from the calendar give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdTimeParse,
    ::testing::Values(ParseCase{"09/30/2021 18:05:00", LocalTime{2021, 9, 30, 18, 5, 0}},
                      ParseCase{"2021-9-9 12:00:00", LocalTime{2021, 9, 9, 12, 0, 0}},
                      ParseCase{"2024-12-31 23:59:59", LocalTime{2024, 12, 31, 23, 59, 59}},
                      ParseCase{"2/29/2024 7:08:09", LocalTime{2024, 2, 29, 7, 8, 9}},
                      ParseCase{"02/29/2023 07:08:09", std::nullopt},  // not a leap year
                      ParseCase{"13/01/2021 00:00:00", std::nullopt},
                      ParseCase{"09/30/2021 24:00:00", std::nullopt},
                      ParseCase{"09/30/2021 18:05", std::nullopt},
                      ParseCase{"09/30/2021 18:05:00 PM", std::nullopt},
                      ParseCase{"30.09.2021 18:05:00", std::nullopt},
                      ParseCase{"", std::nullopt}, ParseCase{"garbage", std::nullopt}));

TEST(AdTime, WrittenTimesReadBack) {
  // The one-digit day and second and the hour 0 make padding matter on the way out and back:
  // 11/07/2031 00:59:01.
  const LocalTime t{2031, 11, 7, 0, 59, 1};
  EXPECT_EQ(AdTime::Parse(AdTime::Format(t)), t);
}

struct SpanCase {
  long long seconds;
  long long minutes;
};

class AdTimeSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(AdTimeSpan, CountsWholeMinutesTruncatedTowardZero) {
  const LocalTime from{2024, 2, 28, 23, 55, 30};
  const LocalTime to = AdTime::AddSeconds(from, GetParam().seconds);
  EXPECT_EQ(AdTime::MinutesBetween(from, to), GetParam().minutes) << GetParam().seconds << " s";
}

// 59 s moves 23:55:30 to 23:56:29, so the minute field changes though no whole minute has passed.
// Going back 61 s gives -1, where rounding down would give -2.
INSTANTIATE_TEST_SUITE_P(Spans, AdTimeSpan,
                         ::testing::Values(SpanCase{0, 0}, SpanCase{59, 0}, SpanCase{9 * 60 + 59, 9},
                                           SpanCase{10 * 60, 10}, SpanCase{65 * 60, 65},
                                           SpanCase{2 * 86400, 2 * 1440}, SpanCase{-59, 0}, SpanCase{-61, -1},
                                           SpanCase{-30 * 86400, -30 * 1440}));

TEST(AdTime, AddingSecondsCrossesDaysMonthsAndLeapDays) {
  EXPECT_EQ(AdTime::AddSeconds({2024, 2, 28, 23, 59, 59}, 1), (LocalTime{2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(AdTime::AddSeconds({2023, 12, 31, 23, 0, 0}, 3600), (LocalTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ(AdTime::AddSeconds({2024, 3, 1, 0, 0, 0}, -1), (LocalTime{2024, 2, 29, 23, 59, 59}));
}

TEST(AdTime, FromTheFirstStartValueToNowIsYears) {
  const auto first = AdTime::Parse("2021-9-9 12:00:00");
  // A failed parse must end the test here, since the next line dereferences the optional.
  ASSERT_TRUE(first);
  EXPECT_EQ(AdTime::MinutesBetween(*first, {2021, 9, 10, 12, 0, 0}), 1440);
}

}  // namespace
