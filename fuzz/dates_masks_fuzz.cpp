// Dates and numbers through picture masks on arbitrary texts: DateToDayNumber, the number
// texts, FormatNumber with the program's masks and with arbitrary ones, and PrintNumberAt
// with arbitrary templates and places.
//
// Checked: a day number is invalid or lies within the years the reader accepts; a formatted
// number is always exactly as long as its mask; PrintNumberAt never moves the cursor, never
// writes outside the grid and changes no cell after its template.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_screen.h"

namespace catalox::fuzz {
namespace {

// The masks the program formats its figures with.
constexpr std::array<std::string_view, 8> kMasks = {"###",    "####,",     "#####,",    "######,",
                                                    "###,",   "#########", "#########,", "##########,"};

// Day numbers of 1 January 1900 (day 0 of it) and 31 December 9999, with every fourth year
// a leap year.
constexpr std::int32_t kFirstDay = -29220;
constexpr std::int32_t kLastDay = 2929306;

void CheckDate(std::string_view text) {
  const std::int32_t day = DateToDayNumber(text);
  Check(day == kInvalidDay || (day >= kFirstDay && day <= kLastDay), "a day number lies in range");
}

void CheckFormatting(std::string_view numberText, std::string_view mask) {
  Check(FormatNumber(numberText, mask).size() == mask.size(), "a formatted number fills its mask");
}

void CheckNumbers(std::string_view text, std::string_view mask) {
  const double value = NumberReadFrom(text);
  const std::string fromDouble = NumberText(value);
  const std::string fromInteger = NumberText(RoundHalfEven(value));
  for (std::string_view m : kMasks) {
    CheckFormatting(text, m);
    CheckFormatting(fromDouble, m);
    CheckFormatting(fromInteger, m);
  }
  CheckFormatting(text, mask);
  CheckFormatting(fromDouble, mask);
}

// A screen of distinct cells, so that any cell written shows.
void FillScreen(TextScreen& screen) {
  for (int i = 0; i < kScreenCells; ++i)
    screen.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 251 + 1),
                                                 static_cast<std::uint8_t>(i % 7 + 1)};
}

void CheckPrintNumberAt(InputBytes& input, std::string_view numberText, std::string_view templ) {
  const int row = input.Between(-2, 27) + (input.Byte() > 250 ? input.Between(-128, 127) : 0);
  const int column = input.Between(-4, 84) + (input.Byte() > 250 ? input.Between(-128, 127) : 0);
  const int textColour = input.Byte();
  const int numberColour = input.Byte();
  // On the heap, so that a write before or after the grid lands in a guarded zone.
  auto screen = std::make_unique<TextScreen>();
  FillScreen(*screen);
  const TextScreen before = *screen;
  PrintNumberAt(*screen, numberText, templ, textColour, numberColour, row, column);
  Check(screen->cursor == before.cursor, "PrintNumberAt never moves the cursor");
  // The number runs on over the cells before its field when it is too wide for it (an
  // exponent can make it a thousand digits long), but nothing after the template changes.
  const long end = static_cast<long>(row - 1) * kScreenColumns + (column - 1) +
                   static_cast<long>(templ.size());
  for (long i = std::max(end, 0L); i < kScreenCells; ++i)
    Check(screen->cells[static_cast<std::size_t>(i)] == before.cells[static_cast<std::size_t>(i)],
          "PrintNumberAt writes nothing after its template");
}

}  // namespace
}  // namespace catalox::fuzz

// Input: a mask length, the mask, a template length, the template, the placing of the
// template, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const std::string_view mask = input.Take(input.Between(0, 24));
  const std::string_view templ = input.Take(input.Between(0, 96));
  const std::string_view place = input.Take(6);
  InputBytes placing(reinterpret_cast<const std::uint8_t*>(place.data()), place.size());
  const std::string_view text = input.Rest();
  CheckDate(text);
  CheckDate(text.substr(0, 8));
  CheckNumbers(text, mask);
  CheckPrintNumberAt(placing, text, templ);
  return 0;
}
