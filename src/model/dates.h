// Dates: the clock's calendar date and time of day, their short texts, and day numbers,
// days counted from 31 December 1979 (1 January 1980 is day 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

// A local date and time of day as the clock gives them.
struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utcOffsetMinutes = 0;  // of the local time from UTC: +60 for UTC+01:00
  bool operator==(const DateTime&) const = default;
};

inline constexpr std::int32_t kInvalidDay = -32768;

// Reads MM/DD/YY, MM-DD-YYYY, MM.DD.YY or MMDDYY (separators optional) into a day number;
// kInvalidDay for text that is not a date. Two-digit years 80-99 are 1980-1999 and 00-79
// are 2000-2079; four-digit years below 1900 are invalid. Month 00 is invalid. A blank in
// the first place of the month or the day reads as 0 (" 5/10/85" is 05/10/85).
std::int32_t DateToDayNumber(std::string_view text);

// The day number of a calendar date with a four-digit year, the same as DateToDayNumber of
// it written MM-DD-YYYY: the system's date as a day number.
std::int32_t DayNumberOf(int year, int month, int day);
// The day number of the clock's date.
std::int32_t DayNumberOf(const DateTime& when);

// The date as MM/DD/YY.
std::string ShortDate(const DateTime& when);
// The time of day as HH:MM:SS, and as HH:MM.
std::string TimeOfDay(const DateTime& when);
std::string ClockTime(const DateTime& when);

// The date and the time as a directory listing shows them: MM-DD-YY, and HH:MM on the
// 12-hour clock (0 o'clock shown as 12) followed by "a" before noon and "p" from noon, the
// tens digit of the month and of the hour a blank when it is 0 (" 3-05-26", " 9:07a").
std::string DirectoryDate(const DateTime& when);
std::string DirectoryTime(const DateTime& when);

// The date as YYYY-MM-DD; with the time of day and the offset from UTC as ISO 8601 gives
// them: 2026-12-22T17:36:32+01:00.
std::string IsoDate(const DateTime& when);
std::string IsoDateTime(const DateTime& when);
// A day number written at `to` as YYYY-MM-DD: kIsoDateSize bytes, or none (0) for a day that
// is not a date.
inline constexpr std::size_t kIsoDateSize = 10;
std::size_t WriteIsoDate(char* to, std::int32_t dayNumber);

}  // namespace catalox
