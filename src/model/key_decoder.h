// Terminal input bytes to PC keys, in the form ReadKey returns them (support/keys.h).
//
// Pure: it needs no terminal, so every byte sequence can be tested. It knows the common xterm
// forms (CSI and SS3 sequences with their modifier parameters, the rxvt and Linux console
// variants), Esc-prefixed Alt keys, bracketed paste and UTF-8 text; the terminal's own key
// strings (terminfo) can be added and are tried first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalox {

// A key capability of the terminal's description (terminfo) and the key it stands for.
struct TerminfoKey {
  const char* capability;
  std::string key;
};

// The terminfo key capabilities that the terminal host hands to the decoder.
const std::vector<TerminfoKey>& TerminfoKeys();

class KeyDecoder {
 public:
  // utf8Input: text arrives as UTF-8 (else bytes from 128 up are 8-bit Meta characters).
  explicit KeyDecoder(bool utf8Input);

  // A key string from the terminal's description and the key it stands for.
  void AddSequence(std::string bytes, std::string key);

  void Feed(std::string_view bytes);

  // The next complete key; nothing when the bytes held are used up or are only the start of a
  // sequence. Sequences that stand for no PC key, and text with no code-page-437 character,
  // are dropped.
  std::optional<std::string> Next();

  // After Next() gave nothing: bytes are held that may be the start of a sequence, or a
  // sequence too long to be a key has not ended yet.
  bool Waiting() const { return overlong_ || pos_ < buffer_.size(); }

  // No more bytes came in time: a lone Esc is the Esc key, Esc O is Alt-O, and anything else
  // cut off is dropped.
  void Expire();

 private:
  bool utf8_;
  bool inPaste_ = false;
  bool overlong_ = false;  // dropping a sequence too long to be a key, up to its final byte
  std::string buffer_;
  std::size_t pos_ = 0;
  std::optional<std::string> expired_;
  std::vector<std::pair<std::string, std::string>> sequences_;
};

}  // namespace catalox
