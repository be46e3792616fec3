#include "catalogue/catalogue_text.h"

#include <chrono>
#include <cstdio>

#include "model/cp437.h"
#include "model/dates.h"

namespace catalox {

void AppendHtmlText(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: {
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= 32 && code < 127) {
          out += c;
        } else {
          AppendUtf8(out, Cp437ToUnicode(code));
        }
      }
    }
  }
}

std::optional<std::string> IsoDate(std::int32_t dayNumber) {
  if (dayNumber == kInvalidDay) return std::nullopt;
  using namespace std::chrono;
  // Day 1 is 1 January 1980.
  const year_month_day date{sys_days{year{1979} / December / 31} + days{dayNumber}};
  return IsoDate(DateTime{static_cast<int>(date.year()), static_cast<int>(unsigned{date.month()}),
                          static_cast<int>(unsigned{date.day()})});
}

std::string IsoDate(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
  return std::string(text);
}

std::string GroupedDigits(std::int64_t value) {
  const std::string digits = std::to_string(value);
  const std::size_t sign = value < 0 ? 1 : 0;
  std::string out(digits, 0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace catalox
