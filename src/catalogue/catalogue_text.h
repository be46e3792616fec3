// The text forms of the catalogue: code page 437 as UTF-8, escaped for HTML or as JSON
// strings; numbers with grouped digits.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>


namespace catalox {

// Short pieces of text put together on the stack and appended to the output at once, so that
// a file's row of a dozen pieces costs one append instead of a dozen. What is held is
// appended when the pieces end, or by Flush before text is appended to the output directly.
class TextPieces {
 public:
  explicit TextPieces(std::string& out) : out_(out) {}
  ~TextPieces() { Flush(); }
  TextPieces(const TextPieces&) = delete;
  TextPieces& operator=(const TextPieces&) = delete;

  // Inlined where it is used, so that a piece of a known size is copied without a call.
  [[gnu::always_inline]] TextPieces& operator<<(std::string_view piece) {
    if (piece.size() > kRoom - used_) {
      Flush();
      if (piece.size() > kRoom) {
        out_ += piece;
        return *this;
      }
    }
    std::memcpy(held_ + used_, piece.data(), piece.size());
    used_ += piece.size();
    return *this;
  }
  // Up to `most` bytes (at most 64) written in place by write(char* to), which returns how
  // many it wrote.
  template <class Write>
  [[gnu::always_inline]] std::size_t Put(std::size_t most, const Write& write) {
    if (most > kRoom - used_) Flush();
    const std::size_t written = write(held_ + used_);
    used_ += written;
    return written;
  }
  // The output, every piece held appended to it.
  std::string& Flush() {
    out_.append(held_, used_);
    used_ = 0;
    return out_;
  }

 private:
  static constexpr std::size_t kRoom = 256;
  std::string& out_;
  char held_[kRoom];
  std::size_t used_ = 0;
};

// Appends the code-page-437 text as UTF-8 with &, <, >, " and ' as character references.
// Control bytes come out as their PC glyphs (code page 437's graphic characters), so no
// byte of a description can become markup or a control character.
void AppendHtmlText(std::string& out, std::string_view cp437);
void AddHtmlText(TextPieces& pieces, std::string_view cp437);

// Appends the code-page-437 text as a JSON string of its UTF-8 form, quotes included. A text
// of printable ASCII without quote or backslash is its own JSON form and is copied; any
// other goes through the JSON library, as AppendJsonStringByLibrary does for every text.
void AppendJsonString(std::string& out, std::string_view cp437);
void AddJsonString(TextPieces& pieces, std::string_view cp437);
void AppendJsonStringByLibrary(std::string& out, std::string_view cp437);
// The same without the quotes, for a string made of several texts.
void AppendJsonStringText(std::string& out, std::string_view cp437);

// The number with a comma between groups of three digits (1,234,567).
void AppendGroupedDigits(std::string& out, std::int64_t value);
// The same written at `to`: at most kMostGroupedDigits bytes; the number written.
inline constexpr std::size_t kMostGroupedDigits = 26;
std::size_t WriteGroupedDigits(char* to, std::int64_t value);
std::string GroupedDigits(std::int64_t value);

}  // namespace catalox
