#include "model/number_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace catalox {
namespace {

// Exponents are held to this size, so that no number text can ask for an endless row of
// digits; a value of that order overflows every mask anyway.
constexpr int kExponentLimit = 999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent in a number text starts at any letter from "D" upward.
bool IsExponentLetter(char c) { return (c >= 'D' && c <= 'Z') || (c >= 'd' && c <= 'z'); }

// The end of the run of digits that starts at pos.
std::size_t DigitRunEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// An optional sign and the digits after it, from pos; 0 without digits. The value is held
// to kExponentLimit.
int ReadExponent(std::string_view text, std::size_t pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    value = std::min(value * 10 + (text[pos] - '0'), kExponentLimit);
  }
  return negative ? -value : value;
}

// Up to this many digits a whole number is exact in a double, so reading it directly gives
// the value that the general reading gives.
constexpr std::size_t kExactDigits = 15;

// True when the digit run that ends at pos is the whole number: neither a decimal point nor
// an exponent letter continues it.
bool EndsPlainDigitRun(std::string_view text, std::size_t pos) {
  if (pos == text.size()) return true;
  const char c = text[pos];
  return c != '.' && c != 'E' && c != 'e' && c != 'D' && c != 'd';
}

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A number text that is a plain whole number: its sign and its value.
struct PlainRun {
  bool negative = false;
  std::uint64_t magnitude = 0;
};

// Blanks, an optional sign and 1 to kExactDigits digits that nothing continues; false for
// any other text.
bool ReadPlainRun(std::string_view text, PlainRun& run) {
  std::size_t pos = 0;
  while (pos < text.size() && IsSkippedBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t first = pos;
  std::uint64_t magnitude = 0;  // a local, so that the loop keeps it in a register
  for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
  const std::size_t digits = pos - first;
  run = {negative, magnitude};
  return digits > 0 && digits <= kExactDigits && EndsPlainDigitRun(text, pos);
}

// A number as digit characters with its decimal point placed: the integer digits without
// leading zeros and the fraction digits.
struct Decimal {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

// Reads a number text: sign position, integer digits, "." and fraction digits, exponent.
Decimal ReadNumberText(std::string_view text) {
  Decimal number;
  if (text.empty()) return number;
  number.negative = text.front() == '-';
  std::size_t pos = 1;
  std::size_t end = DigitRunEnd(text, pos);
  std::string digits(text.substr(pos, end - pos));
  long point = static_cast<long>(digits.size());
  pos = end;
  if (pos < text.size() && text[pos] == '.') {
    end = DigitRunEnd(text, pos + 1);
    digits.append(text.substr(pos + 1, end - pos - 1));
    pos = end;
  }
  if (pos < text.size() && IsExponentLetter(text[pos])) point += ReadExponent(text, pos + 1);

  const long count = static_cast<long>(digits.size());
  if (point <= 0) {
    number.fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= count) {
    number.integer = digits + std::string(static_cast<std::size_t>(point - count), '0');
  } else {
    number.integer = digits.substr(0, static_cast<std::size_t>(point));
    number.fraction = digits.substr(static_cast<std::size_t>(point));
  }
  number.integer.erase(0, std::min(number.integer.find_first_not_of('0'), number.integer.size()));
  return number;
}

// Adds one at the right end of a digit string, 9s becoming 0; true when the carry runs out
// at the left end.
bool CarryInto(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// Rounds half away from zero to the given number of fraction digits, filling missing ones
// with "0"; a carry out of the integer digits puts a "1" in front of them.
void RoundToDecimals(Decimal& number, std::size_t decimals) {
  if (number.fraction.size() <= decimals) {
    number.fraction.append(decimals - number.fraction.size(), '0');
    return;
  }
  const bool up = number.fraction[decimals] >= '5';
  number.fraction.resize(decimals);
  if (up && CarryInto(number.fraction) && CarryInto(number.integer)) {
    number.integer.insert(0, 1, '1');
  }
}

bool IsZero(const Decimal& number) {
  return number.integer.empty() && number.fraction.find_first_not_of('0') == std::string::npos;
}

// What a picture mask asks for.
struct MaskLayout {
  bool usable = true;
  bool plusSign = false;
  bool dollar = false;
  char fill = ' ';
  bool point = false;
  bool integerPart = false;
  bool thousands = false;
  std::size_t decimals = 0;
  std::size_t width = 0;
};

MaskLayout ReadMask(std::string_view mask) {
  MaskLayout layout;
  layout.width = mask.size();
  std::size_t pos = 0;
  if (mask.starts_with('+')) {
    layout.plusSign = true;
    ++pos;
  }
  if (mask.substr(pos).starts_with("$$")) {
    layout.dollar = layout.integerPart = true;
    pos += 2;
  } else if (mask.substr(pos).starts_with("**")) {
    layout.fill = '*';
    layout.integerPart = true;
    pos += 2;
    if (mask.substr(pos).starts_with('$')) {
      layout.dollar = true;
      ++pos;
    }
  }
  int commas = 0;
  for (; pos < mask.size(); ++pos) {
    const char c = mask[pos];
    if (c == '.') {
      layout.point = true;
    } else if (c == '#' || c == ',') {
      if (c == ',') ++commas;
      if (c == '#' && layout.point) ++layout.decimals;
      if (!layout.point) layout.integerPart = true;
    } else {
      layout.usable = false;
    }
  }
  layout.thousands = commas == 1;
  return layout;
}

// The characters a number produces under a mask, before filling and overflow: built from
// the right (decimals, point, grouped integer digits or "0", "$", sign).
std::string FormattedDigits(std::string_view numberText, const MaskLayout& layout) {
  Decimal number = ReadNumberText(numberText);
  RoundToDecimals(number, layout.decimals);
  const bool negative = number.negative && !IsZero(number);

  std::string reversed(number.fraction.rbegin(), number.fraction.rend());
  if (layout.point) reversed.push_back('.');
  std::size_t placed = 0;
  for (auto it = number.integer.rbegin(); it != number.integer.rend(); ++it, ++placed) {
    if (layout.thousands && placed > 0 && placed % 3 == 0) reversed.push_back(',');
    reversed.push_back(*it);
  }
  if (number.integer.empty() && layout.integerPart) reversed.push_back('0');
  if (layout.dollar) reversed.push_back('$');
  if (negative) {
    reversed.push_back('-');
  } else if (layout.plusSign) {
    reversed.push_back('+');
  }
  return {reversed.rbegin(), reversed.rend()};
}

// A mask of "#" and "," alone, the form of every mask the program itself uses: a whole
// number goes through it without the general digit work.
bool PlainIntegerMask(std::string_view mask) {
  const auto plain = [](char c) { return c == '#' || c == ','; };
  return !mask.empty() && std::all_of(mask.begin(), mask.end(), plain);
}

// FormatNumber(NumberText(value), mask) for a plain integer mask: the digits grouped by
// thousands when the mask has one ",", the sign in front, right-aligned in blanks; too
// many characters keep the rightmost ones with "%" on the first.
std::string FormatThroughPlainMask(std::int64_t value, std::string_view mask) {
  int commas = 0;
  for (char c : mask) commas += c == ',' ? 1 : 0;
  const bool thousands = commas == 1;
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char text[32];  // 20 digits, 6 commas and the sign at most
  char* const end = text + sizeof text;
  char* first = end;
  int placed = 0;
  do {
    if (thousands && placed == 3) {
      *--first = ',';
      placed = 0;
    }
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++placed;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  const auto length = static_cast<std::size_t>(end - first);
  if (length <= mask.size()) {
    std::string out(mask.size(), ' ');
    std::copy(first, end, out.end() - static_cast<std::ptrdiff_t>(length));
    return out;
  }
  std::string kept(end - mask.size(), mask.size());
  kept.front() = '%';
  return kept;
}

// The numeric field of a screen template: where it starts and how many cells it has.
struct TemplateField {
  std::size_t start = 0;
  std::size_t length = 0;
};

// Length of the characters that open a field at the start of text, 0 when none does.
std::size_t FieldOpening(std::string_view text) {
  if (text.starts_with("**$")) return 3;
  if (text.starts_with("**") || text.starts_with("$$")) return 2;
  if (text.starts_with('#') || text.starts_with('.')) return 1;
  return 0;
}

bool IsFieldCharacter(char c) { return c == '#' || c == ',' || c == '.'; }

std::optional<TemplateField> FindField(std::string_view templ) {
  for (std::size_t pos = 0; pos < templ.size(); ++pos) {
    const std::size_t opening = FieldOpening(templ.substr(pos));
    if (opening == 0) continue;
    const std::size_t start = pos > 0 && templ[pos - 1] == '+' ? pos - 1 : pos;
    std::size_t end = pos + opening;
    while (end < templ.size() && IsFieldCharacter(templ[end])) ++end;
    return TemplateField{start, end - start};
  }
  return std::nullopt;
}

int AsInt(std::size_t n) { return static_cast<int>(n); }

// A number as a float, for the single-precision text: no value is NaN or beyond the range.
float SingleOf(double value) {
  if (std::isnan(value)) return 0.0F;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

// The digits of a positive float's shortest round-trip text and the power of ten of its
// first digit.
struct Significand {
  std::string digits;
  int exponent = 0;
};

Significand ShortestDigits(float magnitude) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));  // d.ddde+XX
  const std::size_t letter = text.find('e');
  Significand significand;
  for (char c : text.substr(0, letter)) {
    if (c != '.') significand.digits.push_back(c);
  }
  significand.exponent = ReadExponent(text, letter + 1);
  return significand;
}

// Values from .001 up to 9999999 are shown with a plain decimal point: at most seven digits
// before it, at most two zeros after it before the first digit. Others take exponent form.
constexpr int kMostIntegerDigits = 7;
constexpr int kMostLeadingZeros = 2;

std::string ExponentForm(const Significand& s) {
  std::string text(1, s.digits.front());
  if (s.digits.size() > 1) text += "." + s.digits.substr(1);
  const std::string digits = std::to_string(std::abs(s.exponent));  // single precision: 1 or 2
  return text + "E" + (s.exponent < 0 ? "-" : "+") + (digits.size() < 2 ? "0" : "") + digits;
}

std::string FixedForm(const Significand& s) {
  const int point = s.exponent + 1;  // integer digits
  const int count = AsInt(s.digits.size());
  if (point <= 0) return "." + std::string(static_cast<std::size_t>(-point), '0') + s.digits;
  if (point >= count) return s.digits + std::string(static_cast<std::size_t>(point - count), '0');
  const auto split = static_cast<std::size_t>(point);
  return s.digits.substr(0, split) + "." + s.digits.substr(split);
}

// The power of ten of the first significant digit of whole.fraction, plus one (0 for .5).
long OrderOf(std::string_view whole, std::string_view fraction) {
  const std::size_t first = whole.find_first_not_of('0');
  if (first != std::string_view::npos) return static_cast<long>(whole.size() - first);
  const std::size_t firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return 0;
  return -static_cast<long>(firstFraction);
}

}  // namespace

std::string NumberText(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return (value < 0 ? "-" : " ") + std::to_string(magnitude);
}

std::string NumberText(double value) {
  const float single = SingleOf(value);
  if (single == 0.0F) return " 0";
  const Significand s = ShortestDigits(std::fabs(single));
  const int point = s.exponent + 1;  // digits before the decimal point; 0 for .5, -1 for .05
  const bool plain = point <= kMostIntegerDigits && -point <= kMostLeadingZeros;
  return (single < 0 ? "-" : " ") + (plain ? FixedForm(s) : ExponentForm(s));
}

std::string FormatNumber(std::string_view numberText, std::string_view mask) {
  const MaskLayout layout = ReadMask(mask);
  // The program's masks are all usable; any other one gives a field of overflow marks.
  if (!layout.usable) return std::string(mask.size(), '%');
  const std::string digits = FormattedDigits(numberText, layout);
  if (digits.size() <= layout.width) {
    return std::string(layout.width - digits.size(), layout.fill) + digits;
  }
  std::string kept = digits.substr(digits.size() - layout.width);
  if (!kept.empty()) kept.front() = '%';
  return kept;
}

std::string FormatInteger(std::int64_t value, std::string_view mask) {
  if (PlainIntegerMask(mask)) return FormatThroughPlainMask(value, mask);
  return FormatNumber(NumberText(value), mask);
}

void PrintNumberAt(TextScreen& screen, std::string_view numberText, std::string_view templ,
                   int textColour, int numberColour, int row, int column) {
  const std::optional<TemplateField> field = FindField(templ);
  if (!field) {
    PrintAt(screen, templ, row, column, textColour);
    return;
  }
  const std::size_t after = field->start + field->length;
  PrintAt(screen, templ.substr(0, field->start), row, column, textColour);
  PrintAt(screen, templ.substr(after), row, column + AsInt(after), textColour);

  // No overflow mark here: digits beyond the field run on over the cells before it.
  const MaskLayout layout = ReadMask(templ.substr(field->start, field->length));
  std::string text = FormattedDigits(numberText, layout);
  if (text.size() < layout.width) text.insert(0, layout.width - text.size(), layout.fill);
  PrintAt(screen, text, row, column + AsInt(after) - AsInt(text.size()), numberColour);
}

bool PlainWholeNumber(std::string_view text, std::int64_t& value) {
  PlainRun run;
  if (!ReadPlainRun(text, run)) return false;
  const auto magnitude = static_cast<std::int64_t>(run.magnitude);
  value = run.negative ? -magnitude : magnitude;
  return true;
}

double NumberReadFrom(std::string_view text) {
  PlainRun run;
  if (ReadPlainRun(text, run)) {
    const auto value = static_cast<double>(run.magnitude);
    return run.negative ? -value : value;  // "-0" reads as -0.0, as from_chars gives it
  }
  std::size_t pos = 0;
  while (pos < text.size() && IsSkippedBlank(text[pos])) ++pos;
  if (pos == text.size()) return 0.0;
  const bool negative = text[pos] == '-';
  if (text[pos] == '+' || text[pos] == '-') ++pos;
  std::size_t end = DigitRunEnd(text, pos);
  const std::string_view whole = text.substr(pos, end - pos);
  pos = end;
  std::string_view fraction;
  if (pos < text.size() && text[pos] == '.') {
    end = DigitRunEnd(text, pos + 1);
    fraction = text.substr(pos + 1, end - pos - 1);
    pos = end;
  }
  if (whole.empty() && fraction.empty()) return 0.0;

  int exponent = 0;
  if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
    exponent = ReadExponent(text, pos + 1);  // a letter without digits adds nothing
  }
  // The number in the form that from_chars reads, independent of any locale.
  std::string plain(whole.empty() ? "0" : whole);
  if (!fraction.empty()) plain += "." + std::string(fraction);
  plain += "e" + std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = OrderOf(whole, fraction) + exponent > 0 ? DBL_MAX : 0.0;
  }
  return negative ? -value : value;
}

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  if (value >= kTwoToThe63) return std::numeric_limits<std::int64_t>::max();
  if (value < -kTwoToThe63) return std::numeric_limits<std::int64_t>::min();
  double whole = std::floor(value);
  const double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<std::int64_t>(whole);
}

std::int64_t AddSaturating(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace catalox
