#include "model/dates.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace catalox {
namespace {

// Whether a blank may stand for the digit 0: lists pad a month or a day with a blank in
// place of its leading zero (" 5/10/85", "12/ 3/91").
enum class Blank { NotADigit, ReadsAsZero };

// Reads the digits of a date text one at a time. A "/" or "-" before a digit is skipped,
// and a "." after that, so the separators are optional.
class DigitReader {
 public:
  explicit DigitReader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  // The next digit's value; nothing when the text ends or the character is no digit.
  std::optional<int> Next(Blank blank = Blank::NotADigit) {
    if (!Take()) return std::nullopt;
    if ((taken_ == '/' || taken_ == '-') && !Take()) return std::nullopt;
    if (taken_ == '.' && !Take()) return std::nullopt;
    if (taken_ == ' ' && blank == Blank::ReadsAsZero) return 0;
    if (taken_ < '0' || taken_ > '9') return std::nullopt;
    return taken_ - '0';
  }

 private:
  bool Take() {
    if (rest_.empty()) return false;
    taken_ = rest_.front();
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view rest_;
  char taken_ = 0;
};

// Two digits as a number; nothing when either is missing or the text ends between them.
// `leading` says whether a blank may stand for the first digit.
std::optional<int> ReadPair(DigitReader& reader, Blank leading = Blank::NotADigit) {
  std::optional<int> high = reader.Next(leading);
  if (!high || reader.AtEnd()) return std::nullopt;
  std::optional<int> low = reader.Next();
  if (!low) return std::nullopt;
  return *high * 10 + *low;
}

// A two-digit year as a four-digit one: 80-99 are 1980-1999, 00-79 are 2000-2079.
int FullYear(int twoDigits) { return twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits; }

// The year as a four-digit number: two digits alone go through FullYear; four digits are
// taken as they stand and must not be below 1900.
std::optional<int> ReadYear(DigitReader& reader) {
  std::optional<int> first = ReadPair(reader);
  if (!first) return std::nullopt;
  if (reader.AtEnd()) return FullYear(*first);
  std::optional<int> second = ReadPair(reader);
  if (!second) return std::nullopt;
  int year = *first * 100 + *second;
  if (year < 1900) return std::nullopt;
  return year;
}

// Days from 31 December 1979 to 1 January of the year minus one day, counting every year
// divisible by four as a leap year (1900 and 2100 included).
std::int32_t DaysBeforeYear(int y) {
  std::int32_t leapDays = y >= 80 ? (y - 77) / 4 : (y - 80) / 4;  // truncates toward zero
  return (y - 80) * 365 + leapDays;
}

constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

// The day number of a date whose parts have been read; kInvalidDay when the month or the
// day is out of its limits.
std::int32_t PartsDayNumber(int month, int day, int year) {
  if (month < 1 || month > 12 || day > 31) return kInvalidDay;
  const int y = year - 1900;
  std::int32_t number = DaysBeforeYear(y) + kDaysBeforeMonth[month - 1] + day;
  if (y % 4 == 0 && month > 2) ++number;
  return number;
}

// A character's digit value; 10 or more for any other character.
unsigned DigitValue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

int PairAt(std::string_view text, std::size_t at) {
  return static_cast<int>(DigitValue(text[at]) * 10 + DigitValue(text[at + 1]));
}

// True for the master list's own form, MM/DD/YY with six digits. Tested without a branch
// per character: it is the form of nearly every date a pass reads.
bool Slashed(std::string_view text) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
  const unsigned widest = std::max({DigitValue(text[0]), DigitValue(text[1]), DigitValue(text[3]),
                                    DigitValue(text[4]), DigitValue(text[6]), DigitValue(text[7])});
  return widest < 10;
}

// A slashed date, read without the digit reader.
std::int32_t SlashedDayNumber(std::string_view text) {
  return PartsDayNumber(PairAt(text, 0), PairAt(text, 3), FullYear(PairAt(text, 6)));
}

// The value's last `width` digits at `to`.
void WriteDigits(char* to, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) to[i] = static_cast<char>('0' + value % 10);
}

// The last `width` digits of the value (of its remainder from 0 up, for a negative one).
std::string Digits(int value, int width) {
  int modulus = 1;
  for (int i = 0; i < width; ++i) modulus *= 10;
  char digits[8];
  WriteDigits(digits, static_cast<unsigned>((value % modulus + modulus) % modulus), width);
  return std::string(digits, static_cast<std::size_t>(width));
}

// Two digits, the first a blank when it is 0.
std::string BlankTens(int value) {
  std::string text = Digits(value, 2);
  if (text[0] == '0') text[0] = ' ';
  return text;
}

}  // namespace

std::int32_t DateToDayNumber(std::string_view text) {
  if (Slashed(text)) return SlashedDayNumber(text);
  DigitReader reader(text);
  std::optional<int> month = ReadPair(reader, Blank::ReadsAsZero);
  if (!month || reader.AtEnd() || *month < 1 || *month > 12) return kInvalidDay;
  std::optional<int> day = ReadPair(reader, Blank::ReadsAsZero);
  if (!day || reader.AtEnd() || *day > 31) return kInvalidDay;
  std::optional<int> year = ReadYear(reader);
  if (!year) return kInvalidDay;
  return PartsDayNumber(*month, *day, *year);
}

std::int32_t DayNumberOf(int year, int month, int day) {
  if (year < 1900 || year > 9999) return kInvalidDay;
  return PartsDayNumber(month, day, year);
}

std::int32_t DayNumberOf(const DateTime& when) { return DayNumberOf(when.year, when.month, when.day); }

std::string ShortDate(const DateTime& when) {
  return Digits(when.month, 2) + '/' + Digits(when.day, 2) + '/' + Digits(when.year, 2);
}

std::string TimeOfDay(const DateTime& when) { return ClockTime(when) + ':' + Digits(when.second, 2); }

std::string ClockTime(const DateTime& when) { return Digits(when.hour, 2) + ':' + Digits(when.minute, 2); }

std::string DirectoryDate(const DateTime& when) {
  return BlankTens(when.month) + '-' + Digits(when.day, 2) + '-' + Digits(when.year, 2);
}

std::string DirectoryTime(const DateTime& when) {
  const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
  return BlankTens(hour12) + ':' + Digits(when.minute, 2) + (when.hour < 12 ? 'a' : 'p');
}

std::string IsoDate(const DateTime& when) {
  return Digits(when.year, 4) + '-' + Digits(when.month, 2) + '-' + Digits(when.day, 2);
}

std::string IsoDateTime(const DateTime& when) {
  const int offset = when.utcOffsetMinutes;
  const int minutes = offset < 0 ? -offset : offset;
  return IsoDate(when) + 'T' + TimeOfDay(when) + (offset < 0 ? '-' : '+') + Digits(minutes / 60, 2) + ':' +
         Digits(minutes % 60, 2);
}

std::size_t WriteIsoDate(char* to, std::int32_t dayNumber) {
  if (dayNumber == kInvalidDay) return 0;
  using namespace std::chrono;
  // Day 1 is 1 January 1980.
  const year_month_day date{sys_days{year{1979} / December / 31} + days{dayNumber}};
  const int y = static_cast<int>(date.year());
  if (y < 0 || y > 9999) return 0;
  // Written in one piece: a long list's document has a date for each of millions of files.
  WriteDigits(to, static_cast<unsigned>(y), 4);
  to[4] = '-';
  WriteDigits(to + 5, unsigned{date.month()}, 2);
  to[7] = '-';
  WriteDigits(to + 8, unsigned{date.day()}, 2);
  return kIsoDateSize;
}

}  // namespace catalox
