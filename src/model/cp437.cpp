/*
 * Converts text between code page 437 bytes and UTF-8, with two glyph tables as the one source for
 * both directions. Decoding bytes is an index into a table; finding the byte for a character
 * searches the same tables through Cp437ToUnicode, so the two cannot disagree. Incoming UTF-8 goes
 * through one decoder, which both the test for UTF-8 and the conversion step along the text with.
 * The conversion to CP437 tries the plain forms before the code page itself. Nothing here keeps
 * state between calls.
 */
#include "model/cp437.h"

#include <array>

namespace catalox {
namespace {

// Indexed by the code itself, so the order of the entries is the mapping.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by code - 128: U+00E9 stands at index 2 and so is code 130.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

struct PlainForm {
  char32_t ch;
  std::string_view text;
};

// Characters of modern text that CP437 lacks but that have a plain form.
constexpr std::array<PlainForm, 12> kPlainForms = {{{U'\u00A0', " "},
                                                    {U'\u2013', "-"},
                                                    {U'\u2014', "-"},
                                                    {U'\u2018', "'"},
                                                    {U'\u2019', "'"},
                                                    {U'\u201A', "'"},
                                                    {U'\u201C', "\""},
                                                    {U'\u201D', "\""},
                                                    {U'\u201E', "\""},
                                                    {U'\u2022', "*"},
                                                    {U'\u2026', "..."},
                                                    {U'\u2212', "-"}}};

constexpr char32_t kByteOrderMark = U'\uFEFF';

// One character decoded from the front of a UTF-8 text, and the bytes it took; a byte that
// does not start a well-formed sequence takes one byte and gives nothing.
struct Decoded {
  std::optional<char32_t> ch;
  // The default of 1 lets a bare {} mean "skip one bad byte"; the decoding loops end because a
  // length is never 0.
  std::size_t length = 1;
};

// The length of the sequence that a lead byte starts, the bits it carries, and the lowest
// character that may take that length (a longer form of a smaller one is not well-formed).
struct LeadByte {
  std::size_t length = 0;
  char32_t bits = 0;
  char32_t lowest = 0;
};

// 0xC0 and 0xC1 could start only overlong forms of ASCII, and 0xF5 upwards would pass U+10FFFF, so
// they get length 0, as continuation bytes do.
LeadByte ReadLead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, lead & 0x0Fu, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, lead & 0x07u, 0x10000};
  return {};
}

// The text must not be empty, since its first byte is read unchecked; both callers loop on that
// condition. Bytes C3 A9 give lead bits 3, then (3 << 6) | 0x29 = 0xE9. A sequence cut off by the
// end of the text fails byte by byte, so E2 82 alone counts as two bad bytes.
Decoded DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x80) return {byte(0), 1};
  const LeadByte lead = ReadLead(byte(0));
  if (lead.length == 0 || text.size() < lead.length) return {};
  char32_t ch = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    ch = (ch << 6) | (byte(i) & 0x3Fu);
  }
  // Refuses what the lead byte alone cannot: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80
  // to 0x110000. Surrogates are no characters either.
  if (ch < lead.lowest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
  return {ch, lead.length};
}

void AppendCp437(std::string& out, char32_t ch) {
  if (ch == kByteOrderMark) return;
  for (const PlainForm& form : kPlainForms) {
    if (form.ch == ch) {
      out += form.text;
      return;
    }
  }
  const std::optional<std::uint8_t> code = UnicodeToCp437(ch);
  out += code && *code >= 32 && *code != 127 ? static_cast<char>(*code) : kCp437StandIn;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return U'\u2302';
  if (code < 128) return static_cast<char32_t>(code);
  return kHighGlyphs[code - 128];
}

// Printable ASCII is answered without a search. U+0000 and U+007F give nothing, because codes 0
// and 127 show other glyphs.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
  // An int counter, since a std::uint8_t would wrap before reaching 256.
  for (int code = 1; code < 256; ++code)
    if (code != 32 && Cp437ToUnicode(static_cast<std::uint8_t>(code)) == ch)
      return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Control codes become glyphs too: a line feed (10) comes out as U+25D9, not as a line break.
std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

bool IsUtf8Text(std::string_view bytes) {
  // The mark settles it; the bytes after it are not checked.
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  bool beyondAscii = false;
  while (!bytes.empty()) {
    const Decoded decoded = DecodeUtf8(bytes);
    if (!decoded.ch) return false;
    beyondAscii |= *decoded.ch >= 0x80;
    bytes.remove_prefix(decoded.length);
  }
  return beyondAscii;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = DecodeUtf8(text);
    if (decoded.ch && *decoded.ch < 0x80) {
      out += static_cast<char>(*decoded.ch);
    } else if (decoded.ch) {
      AppendCp437(out, *decoded.ch);
    } else {
      out += kCp437StandIn;
    }
    text.remove_prefix(decoded.length);
  }
  return out;
}

}  // namespace catalox
