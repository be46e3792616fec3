/*
 * Turns raw bytes into message text, with control bytes shown in caret form, as question marks or
 * as glyphs; the quoted forms wrap those results in double quotes.
 */
#include "model/quoting.h"

#include "model/cp437.h"

namespace catalox {
namespace {

constexpr std::size_t kQuotedLimit = 40;

// The unsigned parameter matters: as a negative char, a byte from 128 up would pass c < 32.
bool IsControl(unsigned char c) { return c < 32 || c == 127; }

std::string InQuotes(std::string text) { return "\"" + std::move(text) + "\""; }

}  // namespace

std::string VisibleText(std::string_view text, std::size_t limit, HighBytes high) {
  const bool cut = text.size() > limit;
  std::string shown;
  for (const char c : text.substr(0, limit)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 128 && high == HighBytes::FromCp437) {
      AppendUtf8(shown, Cp437ToUnicode(code));
      continue;
    }
    if (!IsControl(code)) {
      shown += c;
      continue;
    }
    shown += '^';
    // Code 12 gives 76, 'L'; 127 + 64 would leave ASCII, hence '?'.
    shown += code == 127 ? '?' : static_cast<char>(code + 64);
  }
  if (cut) shown += "...";
  return shown;
}

std::string PrintableText(std::string_view text) {
  std::string printable(text);
  for (char& c : printable)
    if (IsControl(static_cast<unsigned char>(c))) c = '?';
  return printable;
}

std::string QuotedVisible(std::string_view text) {
  return InQuotes(VisibleText(text, kQuotedLimit, HighBytes::FromCp437));
}

std::string QuotedPrintable(std::string_view text) { return InQuotes(PrintableText(text)); }

std::string QuotedCp437(std::string_view text, std::size_t limit) {
  // The cut comes before the conversion, so no UTF-8 sequence is split.
  const bool cut = text.size() > limit;
  return InQuotes(Cp437ToUtf8(text.substr(0, limit)) + (cut ? "..." : ""));
}

}  // namespace catalox
