#include "listing/line_class.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/dates.h"
#include "model/number_format.h"

namespace catalox {
namespace {

constexpr std::string_view kTotalsEnd = " Bytes In Database";
constexpr std::string_view kFilesWord = "Files,";

// Columns first..last of a line known to hold them all.
std::string_view Within(std::string_view line, std::size_t first, std::size_t last) {
  return std::string_view(line.data() + first - 1, last - first + 1);
}

constexpr std::size_t kSizeWidth = 9;  // columns 13 to 21

// Byte-wise tests on the eight bytes of a word at once. Each gives 0x80 in every byte for
// which the test holds and 0 elsewhere; no byte's result depends on another byte.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = kOnes * 0x80;
constexpr std::uint64_t kLowBits = kOnes * 0x7F;

std::uint64_t ByteIsNotZero(std::uint64_t word) {
  return (((word & kLowBits) + kLowBits) | word) & kHighBits;
}
std::uint64_t ByteIsTenOrMore(std::uint64_t word) {
  return (((word & kLowBits) + kOnes * (0x80 - 10)) | word) & kHighBits;
}

// A name with its dot in columns 1-9, a line of 35 characters or more, and the date's two
// slashes in columns 26 and 29.
bool FileShaped(std::string_view line) {
  if (line.size() <= 34 || line[25] != '/' || line[28] != '/') return false;
  // Columns 1-8 and 2-9 as two words: a dot's byte is zero after the exclusive or, and a
  // column of either without one keeps its high bit. One test, as names of every length come
  // in any order.
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::memcpy(&first, line.data(), sizeof first);
  std::memcpy(&second, line.data() + 1, sizeof second);
  const std::uint64_t dots = kOnes * '.';
  return (ByteIsNotZero(first ^ dots) & ByteIsNotZero(second ^ dots)) != kHighBits;
}

// The 0x80 marks of a word's bytes as the bits 0 to 7 of a number, first byte in bit 0.
unsigned MarkedBytes(std::uint64_t marks) {
  return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}

// Eight digit values, first byte the most significant, as one number: neighbouring bytes,
// pairs and quads are merged in three multiplications.
std::uint64_t EightDigitValue(std::uint64_t digits) {
  digits = ((digits * (10 * 256 + 1)) >> 8) & 0x00FF00FF00FF00FFULL;
  digits = ((digits * (100 * 65536 + 1)) >> 16) & 0x0000FFFF0000FFFFULL;
  return (digits * (10000 * (1ULL << 32) + 1)) >> 32;
}

// The size columns in the form master lists write them, blanks and then digits up to column
// 21, read without a branch per character: the first column alone, the other eight as one
// word. False for any other form, and on a machine that does not store words low byte first.
bool RightAlignedSize(std::string_view size, std::int64_t& value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (size.size() != kSizeWidth) return false;
  std::uint64_t word = 0;
  std::memcpy(&word, size.data() + 1, sizeof word);
  const std::uint64_t digitValues = word ^ (kOnes * '0');  // a digit's byte becomes its value
  const std::uint64_t notDigit = ByteIsTenOrMore(digitValues);
  const std::uint64_t notBlank = ByteIsNotZero(word ^ (kOnes * ' '));
  const auto first = static_cast<unsigned char>(size.front());
  const unsigned firstValue = first - unsigned{'0'};
  const bool firstIsDigit = firstValue < 10;
  if ((notDigit & notBlank) != 0 || (!firstIsDigit && first != ' ')) return false;
  // Bit n set for a blank in column 13 + n: the blanks must all come first, and not fill
  // all nine columns.
  const unsigned blanks = (MarkedBytes(~notBlank & kHighBits) << 1) | unsigned{!firstIsDigit};
  if (blanks == (1U << kSizeWidth) - 1 || (blanks & (blanks + 1)) != 0) return false;
  const std::uint64_t digits = digitValues & (((~notDigit & kHighBits) >> 7) * 0xFF);  // blanks as 0
  value = static_cast<std::int64_t>((firstIsDigit ? firstValue : 0) * 100000000ULL + EightDigitValue(digits));
  return true;
}

// The size columns as a whole number when they hold a plain one: the very value that
// rounding the number read from them gives.
bool WholeSize(std::string_view size, std::int64_t& value) {
  return RightAlignedSize(size, value) || PlainWholeNumber(size, value);
}

// The class of a line that is not file-shaped, or file-shaped with neither a size nor OFFLINE.
LineClass OtherClass(std::string_view line) {
  if (line.empty()) return LineClass::BlankLine;
  if (line.size() <= 33) return line.size() >= 2 ? LineClass::SubjectHeader : LineClass::OtherLine;
  // From here on the line has 34 characters or more.
  if (Within(line, 1, 12) == "            ") return LineClass::ContinuationLine;
  if (Within(line, 1, 14).find(kFilesWord) != std::string_view::npos && line.ends_with(kTotalsEnd))
    return LineClass::TotalsLine;
  return LineClass::OtherLine;
}

}  // namespace

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return std::string_view(line.data() + first - 1, std::min(last, line.size()) - first + 1);
}

LineClass ClassifyLine(std::string_view line, std::int64_t& fileSize) {
  fileSize = 0;
  if (FileShaped(line)) {
    const std::string_view size = Within(line, 13, 21);
    std::int64_t whole = 0;
    if (WholeSize(size, whole)) {
      if (whole > 0) {
        fileSize = whole;
        return LineClass::OnlineFile;
      }
    } else if (const double number = NumberReadFrom(size); number > 0) {
      fileSize = RoundHalfEven(number);
      return LineClass::OnlineFile;
    }
    if (Within(line, 15, 21) == "OFFLINE") return LineClass::OfflineFile;
  }
  return OtherClass(line);
}

LineClass ClassifyLine(std::string_view line) {
  std::int64_t fileSize = 0;
  return ClassifyLine(line, fileSize);
}

std::int64_t FileLineSize(std::string_view line) {
  const std::string_view size = Columns(line, 13, 21);
  std::int64_t whole = 0;
  return WholeSize(size, whole) ? whole : RoundHalfEven(NumberReadFrom(size));
}

std::int32_t FileLineDay(std::string_view line) { return DateToDayNumber(Columns(line, 24, 31)); }

int FileLineYear(std::string_view line) {
  if (line.size() < 31 || line[25] != '/' || line[28] != '/') return -1;
  // Columns 24 to 31 as one word: each digit's byte becomes its value, each slash's 0.
  constexpr std::string_view kForm = "00/00/00";
  std::uint64_t date = 0;
  std::uint64_t form = 0;
  std::memcpy(&date, line.data() + 23, sizeof date);
  std::memcpy(&form, kForm.data(), sizeof form);
  if (ByteIsTenOrMore(date ^ form) != 0) return -1;
  return (line[29] - '0') * 10 + (line[30] - '0');
}

std::int64_t TotalsLineBytes(std::string_view line) {
  const std::size_t at = line.find(kFilesWord);
  if (at == std::string_view::npos) return 0;
  return RoundHalfEven(NumberReadFrom(line.substr(at + kFilesWord.size())));
}

LineClass PreviousClassAfter(LineClass previous, LineClass current) {
  if (current == LineClass::ContinuationLine && IsFileLine(previous)) return previous;
  return current;
}

}  // namespace catalox
