/*
 * Measures, trims, pads and compares single texts. The trimming functions return views into the
 * caller's text, valid only as long as that text is, while the centring and padding ones build new
 * strings.
 */
#include "model/text_layout.h"

#include <algorithm>

namespace catalox {

std::string_view TrimLeftBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view TrimRightBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view TrimBlanks(std::string_view text) { return TrimRightBlanks(TrimLeftBlanks(text)); }

// 10 characters give 35, 11 give 34 (69 / 2), and 83 give -1 (-3 / 2).
int CentreColumn(std::string_view text) {
  const int length = static_cast<int>(TrimBlanks(text).size());
  return (80 - length) / 2;  // C++ division truncates toward zero, as required
}

std::string CentreBlanks(std::string_view text) {
  const int blanks = CentreColumn(text);
  // A negative count cast to size_t would ask for a huge string, so it becomes 0 first.
  return std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ');
}

std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

bool EqualFold(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  // Sizes are compared first because std::equal reads b without checking its end. Codes above 127
  // are not folded and must match exactly.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::string Centred(std::string_view text) { return CentreBlanks(text) + std::string(text); }

std::string ThinRule(std::size_t count) { return std::string(count, kThinLine); }
std::string DoubleRule(std::size_t count) { return std::string(count, kDoubleLine); }
std::string Blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace catalox
