#include "catalogue/catalogue_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <nlohmann/json.hpp>

#include "model/cp437.h"
#include "model/dates.h"

namespace catalox {
namespace {

// Bytes that stand for themselves in HTML text and in a JSON string: printable ASCII but
// for the characters either must escape.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 32; c < 127; ++c) plain[static_cast<std::size_t>(c)] = true;
  for (const char c : {'&', '<', '>', '"', '\'', '\\'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

bool Plain(char c) { return kPlainBytes[static_cast<unsigned char>(c)]; }

// The length of the run of plain bytes from the start of text.
std::size_t PlainRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && Plain(text[n])) ++n;
  return n;
}

void AppendDigits(std::string& out, unsigned value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) {
  while (!cp437.empty()) {
    const std::size_t run = PlainRun(cp437);
    out.append(cp437.data(), run);
    cp437.remove_prefix(run);
    if (cp437.empty()) break;
    switch (const char c = cp437.front()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\\': out += '\\'; break;
      default: AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
    cp437.remove_prefix(1);
  }
}

void AppendJsonString(std::string& out, std::string_view cp437) {
  out += '"';
  AppendJsonStringText(out, cp437);
  out += '"';
}

void AppendJsonStringText(std::string& out, std::string_view cp437) {
  if (PlainRun(cp437) == cp437.size()) {
    out += cp437;
    return;
  }
  std::string json;
  AppendJsonStringByLibrary(json, cp437);
  out.append(json, 1, json.size() - 2);
}

void AppendJsonStringByLibrary(std::string& out, std::string_view cp437) {
  // The conversion always gives valid UTF-8; anything else would be replaced, not thrown.
  out += nlohmann::json(Cp437ToUtf8(cp437)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendIsoDate(std::string& out, std::int32_t dayNumber) {
  if (dayNumber == kInvalidDay) return false;
  using namespace std::chrono;
  // Day 1 is 1 January 1980.
  const year_month_day date{sys_days{year{1979} / December / 31} + days{dayNumber}};
  const int y = static_cast<int>(date.year());
  if (y < 0 || y > 9999) return false;
  AppendDigits(out, static_cast<unsigned>(y), 4);
  out += '-';
  AppendDigits(out, unsigned{date.month()}, 2);
  out += '-';
  AppendDigits(out, unsigned{date.day()}, 2);
  return true;
}

std::string IsoDate(const DateTime& when) {
  std::string out;
  AppendDigits(out, static_cast<unsigned>(when.year), 4);
  out += '-';
  AppendDigits(out, static_cast<unsigned>(when.month), 2);
  out += '-';
  AppendDigits(out, static_cast<unsigned>(when.day), 2);
  return out;
}

std::string IsoDateTime(const DateTime& when) {
  std::string out = IsoDate(when);
  out += 'T';
  out += ClockTime(when);
  out += ':';
  AppendDigits(out, static_cast<unsigned>(when.second), 2);
  const int offset = when.utcOffsetMinutes;
  out += offset < 0 ? '-' : '+';
  const auto minutes = static_cast<unsigned>(offset < 0 ? -offset : offset);
  AppendDigits(out, minutes / 60, 2);
  out += ':';
  AppendDigits(out, minutes % 60, 2);
  return out;
}

std::string ClockTime(const DateTime& when) {
  std::string out;
  AppendDigits(out, static_cast<unsigned>(when.hour), 2);
  out += ':';
  AppendDigits(out, static_cast<unsigned>(when.minute), 2);
  return out;
}

void AppendGroupedDigits(std::string& out, std::int64_t value) {
  char digits[32];
  std::size_t n = 0;
  // Digits from the last, through an unsigned value so that the most negative one works.
  std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    if (n % 4 == 3) digits[n++] = ',';
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) digits[n++] = '-';
  std::reverse(digits, digits + n);
  out.append(digits, n);
}

std::string GroupedDigits(std::int64_t value) {
  std::string out;
  AppendGroupedDigits(out, value);
  return out;
}

}  // namespace catalox
