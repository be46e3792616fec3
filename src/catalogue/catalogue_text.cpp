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
// form must escape. A run of them is found sixteen bytes at a time in a vector of the
// compiler's (SSE2 on x86-64, NEON on ARM), the last few bytes as one block too.
class PlainBytes {
 public:
  constexpr PlainBytes(std::initializer_list<char> escaped) {
    for (const char c : escaped) escaped_[count_++] = static_cast<unsigned char>(c);
  }

  // The length of the run of plain bytes from the start of text.
  std::size_t Run(std::string_view text) const {
    std::size_t n = 0;
    for (; n + kBlock <= text.size(); n += kBlock) {
      Block block;
      std::memcpy(&block, text.data() + n, kBlock);
      if (const std::size_t at = FirstMarked(block); at < kBlock) return n + at;
    }
    if (n == text.size()) return n;
    // The last bytes in a block of their own, filled up with a plain byte.
    Block block;
    std::memset(&block, 'a', kBlock);
    std::memcpy(&block, text.data() + n, text.size() - n);
    const std::size_t at = FirstMarked(block);
    return at < kBlock ? n + at : text.size();
  }

 private:
  static constexpr std::size_t kBlock = 16;
  using Block = unsigned char __attribute__((vector_size(kBlock)));
  using Marks = signed char __attribute__((vector_size(kBlock)));

  // The place of the block's first byte that needs escaping: below 32, above 126, or an
  // escaped one; kBlock when there is none.
  std::size_t FirstMarked(Block block) const {
    Marks marks = (block < 32) | (block > 126);
    for (std::size_t i = 0; i < count_; ++i) marks |= block == escaped_[i];
    std::uint64_t halves[2];
    std::memcpy(halves, &marks, sizeof halves);
    for (std::size_t half = 0; half < 2; ++half) {
      if (halves[half] == 0) continue;
      const int bits = std::endian::native == std::endian::little ? std::countr_zero(halves[half])
                                                                  : std::countl_zero(halves[half]);
      return half * 8 + static_cast<std::size_t>(bits) / 8;
    }
    return kBlock;
  }

  std::array<unsigned char, 8> escaped_{};
  std::size_t count_ = 0;
};

constexpr PlainBytes kHtmlPlain{'&', '<', '>', '"', '\''};
// The JSON library escapes these alone, and writes the other printable ASCII as it stands.
constexpr PlainBytes kJsonPlain{'"', '\\'};

// The three digits of 0 to 999, for numbers written in groups of three.
constexpr std::array<char, 3000> kDigitTriples = [] {
  std::array<char, 3000> triples{};
  for (int n = 0; n < 1000; ++n) {
    triples[static_cast<std::size_t>(3 * n)] = static_cast<char>('0' + n / 100);
    triples[static_cast<std::size_t>(3 * n + 1)] = static_cast<char>('0' + n / 10 % 10);
    triples[static_cast<std::size_t>(3 * n + 2)] = static_cast<char>('0' + n % 10);
  }
  return triples;
}();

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

void AddHtmlText(TextPieces& pieces, std::string_view cp437) {
  if (kHtmlPlain.Run(cp437) == cp437.size()) {
    pieces << cp437;
    return;
  }
  AppendHtmlText(pieces.Flush(), cp437);
}

void AddJsonString(TextPieces& pieces, std::string_view cp437) {
  if (kJsonPlain.Run(cp437) == cp437.size()) {
    pieces << "\"" << cp437 << "\"";
    return;
  }
  AppendJsonString(pieces.Flush(), cp437);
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
  char text[kMostGroupedDigits];
  out.append(text, WriteGroupedDigits(text, value));
}

std::size_t WriteGroupedDigits(char* to, std::int64_t value) {
  // Through an unsigned value, so that the most negative one works. The length is known
  // first; then the groups of three digits are written from the last, and the first group.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::size_t groups = 0;
  std::uint64_t first = magnitude;
  for (; first >= 1000; first /= 1000) ++groups;
  const std::size_t firstDigits = first >= 100 ? 3 : first >= 10 ? 2 : 1;
  const std::size_t length = (value < 0 ? 1 : 0) + firstDigits + 4 * groups;
  char* at = to + length;
  for (std::uint64_t rest = magnitude; at - to > static_cast<std::ptrdiff_t>(length - 4 * groups); rest /= 1000) {
    at -= 4;
    at[0] = ',';
    std::memcpy(at + 1, &kDigitTriples[3 * (rest % 1000)], 3);
  }
  std::memcpy(at - firstDigits, &kDigitTriples[3 * first + 3 - firstDigits], firstDigits);
  if (value < 0) to[0] = '-';
  return length;
}

std::string GroupedDigits(std::int64_t value) {
  std::string out;
  AppendGroupedDigits(out, value);
  return out;
}

}  // namespace catalox
