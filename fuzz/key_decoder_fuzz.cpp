// The terminal key decoder on arbitrary byte streams, with and without UTF-8 input and the
// terminal's own key strings, fed whole and in pieces of arbitrary sizes.
//
// Checked: every key is one character or character 0 with a scan code; each key takes at
// least one byte, so decoding always ends; once the input is over and has expired nothing is
// held; and how the bytes were cut into pieces changes no key.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/key_decoder.h"
#include "model/keys.h"

namespace catalox::fuzz {
namespace {

// Key strings of the kind a terminal description holds, some overlapping the common forms.
void AddTerminalStrings(KeyDecoder& decoder) {
  decoder.AddSequence("\x1b[A", keys::Up);
  decoder.AddSequence("\x1bOH", keys::Home);
  decoder.AddSequence("\x1b[11~", keys::Extended(59));
  decoder.AddSequence("\x1b[1;5D", keys::CtrlLeft);
  decoder.AddSequence("\x1b[Z", keys::ShiftTab);
  decoder.AddSequence("\x1bOM", keys::Enter);
}

void CheckKey(const std::string& key) {
  const bool ordinary = key.size() == 1 && key[0] != '\0';
  Check(ordinary || keys::IsExtended(key), "a key is a character or 0 and a scan code");
}

// Takes every key the decoder has; each Next() that gives a key used at least one byte.
void Drain(KeyDecoder& decoder, std::vector<std::string>& keys, std::size_t& budget) {
  while (std::optional<std::string> key = decoder.Next()) {
    CheckKey(*key);
    Check(budget > 0, "every key takes at least one byte");
    --budget;
    keys.push_back(std::move(*key));
  }
}

std::vector<std::string> Decode(bool utf8, bool terminalStrings, std::string_view bytes,
                                std::string_view cuts) {
  KeyDecoder decoder(utf8);
  if (terminalStrings) AddTerminalStrings(decoder);
  std::vector<std::string> keys;
  std::size_t budget = bytes.size() + 1;  // the one more: Esc O made whole by Expire
  std::size_t pos = 0;
  std::size_t cut = 0;
  while (pos < bytes.size()) {
    // Piece sizes from the cut bytes; without any, the whole stream at once.
    const std::size_t piece =
        cut < cuts.size() ? 1 + static_cast<std::uint8_t>(cuts[cut++]) % 8 : bytes.size() - pos;
    decoder.Feed(bytes.substr(pos, piece));
    pos += std::min(piece, bytes.size() - pos);
    Drain(decoder, keys, budget);
  }
  decoder.Expire();
  Drain(decoder, keys, budget);
  Check(!decoder.Waiting(), "nothing is held once the input has expired");
  return keys;
}

}  // namespace
}  // namespace catalox::fuzz

// Input: one byte of flags (UTF-8, terminal strings), a count of cut bytes and those bytes,
// then the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view cuts = input.Take(input.Between(0, 63));
  const std::string_view stream = input.Rest();
  const bool utf8 = (flags & 1) != 0;
  const bool terminalStrings = (flags & 2) != 0;
  const std::vector<std::string> whole = Decode(utf8, terminalStrings, stream, {});
  const std::vector<std::string> cut = Decode(utf8, terminalStrings, stream, cuts);
  Check(whole == cut, "the same bytes give the same keys however they arrive");
  return 0;
}
