#include "catalogue/catalogue_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>

#include "model/cp437.h"

namespace catalox {
namespace {

// The bytes that stand for themselves in a text: printable ASCII but for those the text's
// form must escape. A run of them is found eight bytes at a time, the last few as one word
// too, on a machine that keeps its words' low bytes first.
class PlainBytes {
 public:
  constexpr PlainBytes(std::initializer_list<char> escaped) {
    for (int c = 32; c < 127; ++c) plain_[static_cast<std::size_t>(c)] = true;
    std::size_t n = 0;
    for (const char c : escaped) {
      plain_[static_cast<unsigned char>(c)] = false;
      escaped_[n++] = static_cast<unsigned char>(c);
    }
    count_ = n;
  }

  // The length of the run of plain bytes from the start of text.
  std::size_t Run(std::string_view text) const {
    constexpr bool kWords = std::endian::native == std::endian::little;
    std::size_t n = 0;
    for (;;) {
      while (kWords && n + 8 <= text.size() && Marks(Word(text.data() + n, 8)) == 0) n += 8;
      const std::size_t left = text.size() - n;
      if (left == 0 || (kWords && left < 8 && (Marks(Word(text.data() + n, left)) & LowBytes(left)) == 0))
        return text.size();
      const std::size_t stop = n + std::min<std::size_t>(left, 8);
      while (n < stop && plain_[static_cast<unsigned char>(text[n])]) ++n;
      if (n < stop) return n;
    }
  }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101u;
  static constexpr std::uint64_t kHighs = 0x8080808080808080u;

  static std::uint64_t Word(const char* bytes, std::size_t n) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, n);
    return w;
  }
  static constexpr std::uint64_t LowBytes(std::size_t n) { return (std::uint64_t{1} << (8 * n)) - 1; }
  // The high bit of each byte that is 0, and perhaps of bytes above such a one.
  static constexpr std::uint64_t Zeros(std::uint64_t w) { return (w - kOnes) & ~w & kHighs; }

  // The high bit of each byte that may need escaping: below 32, above 126, or an escaped
  // one. A byte marked wrongly lies above one marked rightly, and bytes are then looked at
  // one by one.
  std::uint64_t Marks(std::uint64_t w) const {
    std::uint64_t found = ((w - kOnes * 32) & ~w & kHighs) | (((w + kOnes) | w) & kHighs);
    for (std::size_t i = 0; i < count_; ++i) found |= Zeros(w ^ (kOnes * escaped_[i]));
    return found;
  }

  std::array<bool, 256> plain_{};
  std::array<unsigned char, 8> escaped_{};
  std::size_t count_ = 0;
};

constexpr PlainBytes kHtmlPlain{'&', '<', '>', '"', '\''};
// The JSON library escapes these alone, and writes the other printable ASCII as it stands.
constexpr PlainBytes kJsonPlain{'"', '\\'};

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) {
  while (!cp437.empty()) {
    const std::size_t run = kHtmlPlain.Run(cp437);
    out.append(cp437.data(), run);
    cp437.remove_prefix(run);
    if (cp437.empty()) break;
    switch (const char c = cp437.front()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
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
  if (kJsonPlain.Run(cp437) == cp437.size()) {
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
