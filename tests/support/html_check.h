// A strict reader of the HTML that Catalox writes: the document must be valid UTF-8, start
// with the HTML5 doctype, close every element it opens in order (br, meta and input are
// void; a style element holds no "<", a script element no "<!--", "<script" or "</"),
// quote every attribute value, and write &, <, >, " and ' in text only as the references
// &amp; &lt; &gt; &quot; &#39;. It gives the text inside the elements of each name and of
// each class, and the cells of each table row, the references decoded.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace catalox::testing {

// What a check gives besides its verdict: the texts by element and by class with the rows,
// or the rows alone (cheaper, for a check made on every fuzzed input).
enum class HtmlTexts { Kept, RowsOnly };

struct HtmlCheck {
  std::string error;  // empty when the document is well formed
  std::map<std::string, std::vector<std::string>> textsByElement;
  std::map<std::string, std::vector<std::string>> textsByClass;
  std::vector<std::vector<std::string>> rows;  // the td cells of each tr that has some
};

namespace html_check_detail {

inline bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    // Runs of ASCII are passed eight bytes at a time.
    if (i + 8 <= s.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, s.data() + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The bytes that text holds as they are: not <, >, ", ', the & of a reference, or a control
// character other than CR and LF.
inline constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  for (std::size_t c = 0; c < plain.size(); ++c) plain[c] = (c >= 32 && c != 127) || c == '\n' || c == '\r';
  for (const char c : {'<', '>', '"', '\'', '&'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

// Decodes the text onto the end of `out`; false at a raw <, >, ", ', a reference of another
// kind or a control character.
inline bool DecodeText(std::string_view text, std::string& out) {
  static const std::pair<std::string_view, char> kReferences[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
  for (std::size_t i = 0; i < text.size();) {
    std::size_t plainEnd = i;
    while (plainEnd < text.size() && kPlainByte[static_cast<unsigned char>(text[plainEnd])]) ++plainEnd;
    out.append(text.substr(i, plainEnd - i));
    i = plainEnd;
    if (i == text.size()) break;
    if (text[i] != '&') return false;
    bool known = false;
    for (const auto& [reference, character] : kReferences) {
      if (text.substr(i, reference.size()) == reference) {
        out += character;
        i += reference.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

struct Open {
  std::string name;
  std::string cls;
  std::string text;
  std::vector<std::string> cells;  // of a tr
};

}  // namespace html_check_detail

inline HtmlCheck CheckHtml(std::string_view doc, HtmlTexts texts = HtmlTexts::Kept) {
  using namespace html_check_detail;
  HtmlCheck result;
  auto fail = [&](std::string why, std::size_t at) {
    result.error = why + " at byte " + std::to_string(at);
    return result;
  };
  if (!ValidUtf8(doc)) return fail("invalid UTF-8", 0);
  constexpr std::string_view kDoctype = "<!DOCTYPE html>";
  if (!doc.starts_with(kDoctype)) return fail("no doctype", 0);
  std::vector<Open> stack;
  std::string outside;  // text between the elements at the top, or not kept
  int openRows = 0;     // tr elements open: with rows alone, only their texts are kept
  std::size_t i = kDoctype.size();
  while (i < doc.size()) {
    const std::size_t lt = doc.find('<', i);
    const std::string_view text = doc.substr(i, lt - i);
    outside.clear();
    const bool kept = !stack.empty() && (texts == HtmlTexts::Kept || openRows > 0);
    if (!DecodeText(text, kept ? stack.back().text : outside)) return fail("bad character in text", i);
    if (stack.empty() && outside.find_first_not_of("\r\n ") != std::string::npos)
      return fail("text outside the document element", i);
    if (lt == std::string_view::npos) break;
    const std::size_t gt = doc.find('>', lt);
    if (gt == std::string_view::npos) return fail("unterminated tag", lt);
    std::string_view tag = doc.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    if (tag.starts_with('/')) {
      if (stack.empty() || stack.back().name != tag.substr(1))
        return fail("</" + std::string(tag.substr(1)) + "> does not close the open element", lt);
      Open closed = std::move(stack.back());
      stack.pop_back();
      if (closed.name == "tr") --openRows;
      if (!stack.empty() && (texts == HtmlTexts::Kept || openRows > 0)) {
        stack.back().text += closed.text;
        if (closed.name == "td") stack.back().cells.push_back(closed.text);
      }
      if (closed.name == "tr" && !closed.cells.empty()) result.rows.push_back(std::move(closed.cells));
      if (texts == HtmlTexts::RowsOnly) continue;
      if (!closed.cls.empty()) result.textsByClass[closed.cls].push_back(closed.text);
      result.textsByElement[closed.name].push_back(std::move(closed.text));
      continue;
    }
    const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
    Open element{std::string(tag.substr(0, nameEnd)), "", "", {}};
    if (element.name.empty() || element.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") !=
                                    std::string::npos)
      return fail("bad element name", lt);
    // Attributes: name="value", one blank before each.
    for (std::string_view rest = tag.substr(nameEnd); !rest.empty();) {
      const std::size_t eq = rest.find("=\"");
      const std::size_t close = eq == std::string_view::npos ? eq : rest.find('"', eq + 2);
      if (rest[0] != ' ' || close == std::string_view::npos) return fail("bad attribute", lt);
      const std::string_view name = rest.substr(1, eq - 1);
      std::string value;
      if (name.empty() || !DecodeText(rest.substr(eq + 2, close - eq - 2), value))
        return fail("bad attribute", lt);
      if (name == "class") element.cls = value;
      rest = rest.substr(close + 1);
    }
    if (element.name == "br" || element.name == "meta" || element.name == "input") continue;
    if (element.name == "style") {
      const std::size_t end = doc.find("</style>", i);
      if (end == std::string_view::npos || doc.substr(i, end - i).find('<') != std::string_view::npos)
        return fail("bad style element", i);
      i = end + 8;
      continue;
    }
    if (element.name == "script") {
      const std::size_t end = doc.find("</script>", i);
      const std::string_view code = doc.substr(i, end - i);
      if (end == std::string_view::npos || code.find("</") != std::string_view::npos ||
          code.find("<!--") != std::string_view::npos || code.find("<script") != std::string_view::npos)
        return fail("bad script element", i);
      i = end + 9;
      continue;
    }
    if (element.name == "tr") ++openRows;
    stack.push_back(std::move(element));
  }
  if (!stack.empty()) return fail("<" + stack.back().name + "> not closed", doc.size());
  return result;
}

}  // namespace catalox::testing
