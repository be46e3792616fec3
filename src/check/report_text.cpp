#include "check/report_text.h"

#include "model/cp437.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr std::size_t kQuotedLimit = 40;

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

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
    shown += code == 127 ? '?' : static_cast<char>(code + 64);
  }
  if (cut) shown += "...";
  return shown;
}

std::string Quoted(std::string_view text) {
  return "\"" + VisibleText(text, kQuotedLimit, HighBytes::FromCp437) + "\"";
}

std::string Grouped(std::int64_t value) {
  return std::string(TrimLeftBlanks(FormatInteger(value, "##########################,")));
}

std::string CountOf(std::int64_t count, std::string_view one, std::string_view many) {
  return Grouped(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace catalox
