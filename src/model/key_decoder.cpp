#include "model/key_decoder.h"

#include <algorithm>
#include <array>

#include "model/cp437.h"
#include "model/keys.h"

namespace catalox {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A sequence that runs this long without its final byte is garbage, not a key still
// arriving: it is dropped up to its final byte, however its bytes arrive.
constexpr std::size_t kLongestSequence = 32;

// The keys that terminals send as sequences, with their PC scan codes (0: same as plain).
enum class Named { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
                   F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

struct ScanCodes {
  unsigned char plain, shift, ctrl, alt;
};

// PC keyboard scan codes (BIOS, enhanced keyboard), in the order of Named.
constexpr std::array<ScanCodes, 22> kScanCodes = {{
    {keys::scan::Up, 0, 141, 152},
    {keys::scan::Down, 0, 145, 160},
    {keys::scan::Left, 0, keys::scan::CtrlLeft, 155},
    {keys::scan::Right, 0, keys::scan::CtrlRight, 157},
    {keys::scan::Home, 0, 119, 151},
    {keys::scan::End, 0, keys::scan::CtrlEnd, 159},
    {keys::scan::PgUp, 0, 132, 153},
    {keys::scan::PgDn, 0, 118, 161},
    {keys::scan::Ins, 0, 146, 162},
    {keys::scan::Del, 0, 147, 163},
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
}};

// The number before "~" in CSI n ~ (xterm, VT220, Linux console, rxvt).
struct TildeKey {
  int number;
  Named key;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, Named::Home}, {2, Named::Ins}, {3, Named::Del}, {4, Named::End}, {5, Named::PgUp},
    {6, Named::PgDn}, {7, Named::Home}, {8, Named::End}, {11, Named::F1}, {12, Named::F2},
    {13, Named::F3}, {14, Named::F4}, {15, Named::F5}, {17, Named::F6}, {18, Named::F7},
    {19, Named::F8}, {20, Named::F9}, {21, Named::F10}, {23, Named::F11}, {24, Named::F12},
}};

// The final letter of CSI and SS3 key sequences.
struct LetterKey {
  char letter;
  Named key;
};
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', Named::Up}, {'B', Named::Down}, {'C', Named::Right}, {'D', Named::Left},
    {'H', Named::Home}, {'F', Named::End}, {'P', Named::F1}, {'Q', Named::F2},
    {'R', Named::F3}, {'S', Named::F4},
}};

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
constexpr int kCtrlModifier = 5;
constexpr int kShiftModifier = 2;

std::string WithModifier(Named key, int modifier) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  const int bits = modifier > 1 ? modifier - 1 : 0;
  unsigned char code = codes.plain;
  if ((bits & 4) && codes.ctrl) code = codes.ctrl;
  else if ((bits & 10) && codes.alt) code = codes.alt;
  else if ((bits & 1) && codes.shift) code = codes.shift;
  return keys::Extended(code);
}

const LetterKey* FindLetter(char letter) {
  for (const auto& entry : kLetterKeys)
    if (entry.letter == letter) return &entry;
  return nullptr;
}

const TildeKey* FindTilde(int number) {
  for (const auto& entry : kTildeKeys)
    if (entry.number == number) return &entry;
  return nullptr;
}

// The PC's Alt scan code of a letter, digit, "-" or "=".
std::optional<unsigned char> AltScanCode(char c) {
  struct Row {
    std::string_view letters;
    unsigned char first;
  };
  constexpr std::array<Row, 3> kRows = {{{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}}};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& row : kRows) {
    const auto at = row.letters.find(lower);
    if (at != std::string_view::npos) return static_cast<unsigned char>(row.first + at);
  }
  if (c >= '1' && c <= '9') return static_cast<unsigned char>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return std::nullopt;
}

bool IsParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numbers of a CSI parameter string "n;m"; missing ones are 1.
std::array<int, 2> Parameters(std::string_view text) {
  std::array<int, 2> values = {1, 1};
  std::size_t index = 0;
  int value = -1;  // -1: no digit yet
  const auto store = [&] {
    if (index < values.size() && value >= 0) values[index] = value;
  };
  for (char c : text) {
    if (c == ';') {
      store();
      ++index;
      value = -1;
    } else if (IsDigit(c)) {
      value = std::min(std::max(value, 0) * 10 + (c - '0'), 99999);
    }
  }
  store();
  return values;
}

// What the bytes at the front of the input are.
enum class Step {
  Key,         // a key, `length` bytes long
  Skip,        // `length` bytes that stand for no key
  Incomplete,  // the start of a sequence whose end has not arrived
  PasteStart,  // bracketed paste (xterm mode 2004) begins / ends
  PasteEnd,
  Overlong,     // `length` bytes of a sequence too long to be a key; more of it may follow
  OverlongEnd,  // the rest of such a sequence, its final byte included
};

struct Parsed {
  Step step;
  std::size_t length = 0;
  std::string key;
};

Parsed KeyOf(std::size_t length, std::string key) { return {Step::Key, length, std::move(key)}; }
Parsed SkipOf(std::size_t length) { return {Step::Skip, length, {}}; }
Parsed Incomplete() { return {Step::Incomplete, 0, {}}; }

// A scan for a sequence's final byte that ran out of bytes at `i`: a sequence still
// arriving, or one too long to be a key.
Parsed Unfinished(std::size_t i) {
  return i >= kLongestSequence ? Parsed{Step::Overlong, i, {}} : Incomplete();
}

// The key of CSI <parameters> <final>.
Parsed CsiKey(std::string_view parameters, char final, std::size_t length) {
  // Private parameters ("?", "<" ...) mark terminal reports, never keys.
  if (!parameters.empty() && parameters[0] >= '<') return SkipOf(length);
  const auto [number, modifier] = Parameters(parameters);
  switch (final) {
    case '~':  // xterm / VT220: CSI n ; m ~
    case '^':  // rxvt: Ctrl
    case '@':  // rxvt: Ctrl-Shift
    case '$': {  // rxvt: Shift
      if (number == 200) return {Step::PasteStart, length, {}};
      if (number == 201) return {Step::PasteEnd, length, {}};
      const TildeKey* entry = FindTilde(number);
      if (!entry) return SkipOf(length);
      const int m = final == '~' ? modifier : final == '$' ? kShiftModifier : kCtrlModifier;
      return KeyOf(length, WithModifier(entry->key, m));
    }
    case 'Z':
      return KeyOf(length, keys::ShiftTab);
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift with an arrow
      if (!parameters.empty()) return SkipOf(length);
      return KeyOf(length, WithModifier(FindLetter(static_cast<char>(final - 'a' + 'A'))->key, 1));
    default:
      if (const LetterKey* entry = FindLetter(final))
        return KeyOf(length, WithModifier(entry->key, modifier));
      return SkipOf(length);
  }
}

// ESC [ ... : CSI n ; m <final>, and the Linux console's ESC [ [ A .. E (F1 .. F5).
Parsed ParseCsi(std::string_view rest) {
  if (rest.size() < 3) return Incomplete();
  if (rest[2] == '[') {
    if (rest.size() < 4) return Incomplete();
    if (rest[3] < 'A' || rest[3] > 'E') return SkipOf(4);
    const auto key = static_cast<Named>(static_cast<int>(Named::F1) + (rest[3] - 'A'));
    return KeyOf(4, WithModifier(key, 1));
  }
  std::size_t i = 2;
  const std::size_t limit = std::min(rest.size(), kLongestSequence);
  while (i < limit && IsParameterByte(rest[i])) ++i;
  const std::string_view parameters = rest.substr(2, i - 2);
  // rxvt ends Shift keys with "$", which is otherwise an intermediate byte.
  if (i < limit && rest[i] == '$') return CsiKey(parameters, '$', i + 1);
  while (i < limit && IsIntermediateByte(rest[i])) ++i;
  if (i >= limit) return Unfinished(i);
  const char final = rest[i];
  if (final < 0x40 || final > 0x7E) return SkipOf(i);  // broken off: drop what came so far
  return CsiKey(parameters, final, i + 1);
}

// The characters of the numeric keypad in application mode: SS3 j .. y and X.
std::optional<char> KeypadCharacter(char final) {
  constexpr std::string_view kFinals = "jklmnopqrstuvwxyX";
  constexpr std::string_view kCharacters = "*+,-./0123456789=";
  const auto at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kCharacters[at];
}

// ESC O [modifier] <final>: cursor and keypad keys in application mode, F1 .. F4.
Parsed ParseSs3(std::string_view rest) {
  if (rest.size() < 3) return Incomplete();
  std::size_t i = 2;
  const std::size_t limit = std::min(rest.size(), kLongestSequence);
  while (i < limit && IsDigit(rest[i])) ++i;
  if (i >= limit) return Unfinished(i);
  const char final = rest[i];
  const int modifier = i > 2 ? Parameters(rest.substr(2, i - 2))[0] : 1;
  if (const LetterKey* entry = FindLetter(final))
    return KeyOf(i + 1, WithModifier(entry->key, modifier));
  if (final >= 'a' && final <= 'd')  // rxvt: Ctrl with an arrow
    return KeyOf(i + 1, WithModifier(FindLetter(static_cast<char>(final - 'a' + 'A'))->key,
                                      kCtrlModifier));
  if (final == 'M') return KeyOf(i + 1, keys::Enter);  // keypad Enter
  if (auto c = KeypadCharacter(final)) return KeyOf(i + 1, std::string(1, *c));
  if (i == 2) return KeyOf(2, keys::Extended(*AltScanCode('o')));  // Alt-O, then a key
  return SkipOf(i + 1);
}

// One UTF-8 character: its code-page-437 character, or nothing when it has none.
Parsed ParseUtf8(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = 0;
  char32_t ch = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return SkipOf(1);
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= rest.size()) return Incomplete();
    const auto next = static_cast<unsigned char>(rest[k]);
    if ((next & 0xC0) != 0x80) return SkipOf(k);
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < smallest || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return SkipOf(length);
  // Glyphs of the control codes (a typed ♪ is not Enter) have no key of their own.
  const auto code = UnicodeToCp437(ch);
  if (!code || *code < 32 || *code == 127) return SkipOf(length);
  return KeyOf(length, std::string(1, static_cast<char>(*code)));
}

// Text and control characters.
Parsed ParseText(std::string_view rest, bool utf8) {
  const auto b = static_cast<unsigned char>(rest[0]);
  if (b == 0) return KeyOf(1, keys::Extended(3));  // Ctrl-@ / Ctrl-Space, as on the PC
  if (b == 8 || b == 127) return KeyOf(1, keys::Backspace);
  if (b == '\r' || b == '\n') return KeyOf(1, keys::Enter);
  if (b < 0x80) return KeyOf(1, std::string(1, static_cast<char>(b)));
  if (utf8) return ParseUtf8(rest);
  // Without UTF-8, a byte with the top bit set is Meta (Alt) with the character below it.
  if (auto code = AltScanCode(static_cast<char>(b & 0x7F))) return KeyOf(1, keys::Extended(*code));
  return SkipOf(1);
}

// Inside a bracketed paste everything is typed text, up to the paste's end marker.
Parsed ParsePasted(std::string_view rest, bool utf8) {
  if (rest.starts_with(kPasteEnd)) return {Step::PasteEnd, kPasteEnd.size(), {}};
  const auto b = static_cast<unsigned char>(rest[0]);
  if (b == kEsc) return kPasteEnd.starts_with(rest) ? Incomplete() : SkipOf(1);
  // A CR may be the first half of CR LF, one line end: wait for the byte after it.
  if (b == '\r') return rest.size() < 2 ? Incomplete() : KeyOf(rest[1] == '\n' ? 2 : 1, keys::Enter);
  if (b == '\n') return KeyOf(1, keys::Enter);
  if (b == '\t') return KeyOf(1, keys::Tab);
  if (b < 0x20 || b == 0x7F) return SkipOf(1);
  return ParseText(rest, utf8);
}

// The rest of a sequence too long to be a key: its parameter and intermediate bytes, then
// its final byte.
Parsed ParseOverlongRest(std::string_view rest) {
  std::size_t i = 0;
  while (i < rest.size() && (IsParameterByte(rest[i]) || IsIntermediateByte(rest[i]))) ++i;
  if (i == rest.size()) return {Step::Overlong, i, {}};
  const bool final = rest[i] >= 0x40 && rest[i] <= 0x7E;
  return {Step::OverlongEnd, final ? i + 1 : i, {}};
}

using Sequences = std::vector<std::pair<std::string, std::string>>;

// Input that begins with Esc: the terminal's own key strings first, then the common forms.
Parsed ParseEscape(std::string_view rest, const Sequences& sequences) {
  for (const auto& [bytes, key] : sequences) {
    if (rest.starts_with(bytes)) return KeyOf(bytes.size(), key);
    if (std::string_view(bytes).starts_with(rest)) return Incomplete();
  }
  if (rest.size() < 2) return Incomplete();
  if (rest[1] == '[') return ParseCsi(rest);
  if (rest[1] == 'O') return ParseSs3(rest);
  if (auto code = AltScanCode(rest[1])) return KeyOf(2, keys::Extended(*code));
  // Esc followed by something that begins no key: the Esc key, and the rest on its own.
  return KeyOf(1, keys::Esc);
}

}  // namespace

const std::vector<TerminfoKey>& TerminfoKeys() {
  static const std::vector<TerminfoKey> kKeys = [] {
    std::vector<TerminfoKey> keys = {
        {"kcuu1", keys::Up},       {"kcud1", keys::Down},      {"kcub1", keys::Left},
        {"kcuf1", keys::Right},    {"khome", keys::Home},      {"kend", keys::End},
        {"kpp", keys::PgUp},       {"knp", keys::PgDn},        {"kich1", keys::Ins},
        {"kdch1", keys::Del},      {"kcbt", keys::ShiftTab},   {"kent", keys::Enter},
        {"kLFT5", keys::CtrlLeft}, {"kRIT5", keys::CtrlRight}, {"kEND5", keys::CtrlEnd},
        {"kHOM5", WithModifier(Named::Home, kCtrlModifier)},
        {"kPRV5", WithModifier(Named::PgUp, kCtrlModifier)},
        {"kNXT5", WithModifier(Named::PgDn, kCtrlModifier)},
        {"kUP5", WithModifier(Named::Up, kCtrlModifier)},
        {"kDN5", WithModifier(Named::Down, kCtrlModifier)},
    };
    constexpr std::array<const char*, 12> kFunctionKeys = {
        "kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
      const auto key = static_cast<Named>(static_cast<std::size_t>(Named::F1) + i);
      keys.push_back({kFunctionKeys[i], WithModifier(key, 1)});
    }
    return keys;
  }();
  return kKeys;
}

KeyDecoder::KeyDecoder(bool utf8Input) : utf8_(utf8Input) {}

void KeyDecoder::AddSequence(std::string bytes, std::string key) {
  // Single bytes (a Backspace of ^?, say) are decoded by the rules already.
  if (bytes.size() < 2 || bytes[0] != kEsc) return;
  sequences_.emplace_back(std::move(bytes), std::move(key));
}

void KeyDecoder::Feed(std::string_view bytes) { buffer_.append(bytes); }

std::optional<std::string> KeyDecoder::Next() {
  if (expired_) {
    std::optional<std::string> key = std::move(expired_);
    expired_.reset();
    return key;
  }
  std::optional<std::string> key;
  while (!key && pos_ < buffer_.size()) {
    const std::string_view rest = std::string_view(buffer_).substr(pos_);
    Parsed parsed = overlong_  ? ParseOverlongRest(rest)
                    : inPaste_ ? ParsePasted(rest, utf8_)
                    : rest[0] == kEsc ? ParseEscape(rest, sequences_)
                                      : ParseText(rest, utf8_);
    if (parsed.step == Step::Incomplete) break;
    pos_ += parsed.length;
    if (parsed.step == Step::PasteStart) inPaste_ = true;
    if (parsed.step == Step::PasteEnd) inPaste_ = false;
    if (parsed.step == Step::Overlong) overlong_ = true;
    if (parsed.step == Step::OverlongEnd) overlong_ = false;
    if (parsed.step == Step::Key) key = std::move(parsed.key);
  }
  buffer_.erase(0, pos_);
  pos_ = 0;
  return key;
}

void KeyDecoder::Expire() {
  // A paste that stops in the middle of a sequence is over: the Esc key must work again.
  inPaste_ = false;
  overlong_ = false;
  if (buffer_ == "\x1b") expired_ = keys::Esc;
  if (buffer_ == "\x1bO") expired_ = keys::Extended(*AltScanCode('o'));
  if (buffer_ == "\r") expired_ = keys::Enter;  // a paste's CR whose LF never came
  buffer_.clear();
  pos_ = 0;
}

}  // namespace catalox
