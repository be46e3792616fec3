/*
 * Checks KeyDecoder, which turns the raw bytes of a terminal into the key strings of the keys
 * namespace. Feed adds bytes, and Next gives one key at a time until it has none ready. Waiting
 * then tells whether bytes are held back because more could follow, and Expire settles them as if
 * the terminal had paused. Many tests go through Drain, which plays that whole exchange; those
 * about split input call the steps themselves, since the state kept between calls to Feed is what
 * they are about.
 */
#include "model/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "model/keys.h"

namespace catalox {
namespace {

using Keys = std::vector<std::string>;

// Every key the decoder gives for the bytes, the end of the bytes counting as a pause.
Keys Drain(KeyDecoder& decoder) {
  Keys keys;
  for (auto key = decoder.Next(); key; key = decoder.Next()) keys.push_back(*key);
  // Bytes still held here are the start of something unfinished. Expire only decides what they
  // are: a lone Esc becomes a key that the second loop must fetch, while a cut-off sequence gives
  // nothing.
  if (decoder.Waiting()) {
    decoder.Expire();
    for (auto key = decoder.Next(); key; key = decoder.Next()) keys.push_back(*key);
  }
  return keys;
}

Keys Decode(std::string_view bytes, bool utf8 = true) {
  // A fresh decoder for each call keeps half-read sequences and an open paste from leaking into
  // the next case.
  KeyDecoder decoder(utf8);
  decoder.Feed(bytes);
  return Drain(decoder);
}

std::string Scan(unsigned char code) { return keys::Extended(code); }

struct Case {
  const char* name;
  std::string bytes;
  Keys expected;
};

class KeyDecoderCases : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderCases, DecodesTheBytes) {
  const Case& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.expected) << c.name;
}

// In the sequences with a modifier number, 2 is Shift, 3 is Alt and 5 is Ctrl; Shift-Up and
// Shift-Del come out as the plain key. In a bracketed paste, between 200~ and 201~, the Esc is
// dropped and "[A" stays as two characters, while CR LF gives one Enter. After the paste the same
// bytes mean Up again. Literals such as "\x1b" "c" are split because a hex escape would otherwise
// take in the c as another digit.
const Case kCases[] = {
    {"CR is Enter", "\r", {keys::Enter}},
    {"LF is Enter", "\n", {keys::Enter}},
    {"keypad Enter", "\x1bOM", {keys::Enter}},
    {"lone Esc after the pause", "\x1b", {keys::Esc}},
    {"DEL is Backspace", "\x7f", {keys::Backspace}},
    {"BS is Backspace", "\b", {keys::Backspace}},
    {"Tab", "\t", {keys::Tab}},
    {"Shift-Tab", "\x1b[Z", {keys::ShiftTab}},
    {"Up", "\x1b[A", {keys::Up}},
    {"Up, application mode", "\x1bOA", {keys::Up}},
    {"Down", "\x1b[B", {keys::Down}},
    {"Left", "\x1b[D", {keys::Left}},
    {"Right", "\x1b[C", {keys::Right}},
    {"Home", "\x1b[H", {keys::Home}},
    {"Home, application mode", "\x1bOH", {keys::Home}},
    {"Home, VT220", "\x1b[1~", {keys::Home}},
    {"Home, rxvt", "\x1b[7~", {keys::Home}},
    {"End", "\x1b[F", {keys::End}},
    {"End, VT220", "\x1b[4~", {keys::End}},
    {"End, rxvt", "\x1b[8~", {keys::End}},
    {"PgUp", "\x1b[5~", {keys::PgUp}},
    {"PgDn", "\x1b[6~", {keys::PgDn}},
    {"Ins", "\x1b[2~", {keys::Ins}},
    {"Del", "\x1b[3~", {keys::Del}},
    {"Ctrl-Left", "\x1b[1;5D", {keys::CtrlLeft}},
    {"Ctrl-Right", "\x1b[1;5C", {keys::CtrlRight}},
    {"Ctrl-End", "\x1b[1;5F", {keys::CtrlEnd}},
    {"Ctrl-End, VT220 form", "\x1b[4;5~", {keys::CtrlEnd}},
    {"Ctrl-End, rxvt", "\x1b[8^", {keys::CtrlEnd}},
    {"Ctrl-Left, rxvt", "\x1bOd", {keys::CtrlLeft}},
    {"Ctrl-Right, rxvt", "\x1bOc", {keys::CtrlRight}},
    {"Ctrl-Home", "\x1b[1;5H", {Scan(119)}},
    {"Shift-Up is Up", "\x1b[1;2A", {keys::Up}},
    {"Shift-Del, rxvt, is Del", "\x1b[3$", {keys::Del}},
    {"Alt-Left", "\x1b[1;3D", {Scan(155)}},
    {"F1, SS3", "\x1bOP", {Scan(59)}},
    {"F1, VT220", "\x1b[11~", {Scan(59)}},
    {"F1, Linux console", "\x1b[[A", {Scan(59)}},
    {"F10", "\x1b[21~", {Scan(68)}},
    {"F12", "\x1b[24~", {Scan(134)}},
    {"Shift-F5", "\x1b[15;2~", {Scan(88)}},
    {"Alt-C", "\x1b" "c", {keys::AltC}},
    {"Alt-R, shifted letter", "\x1bR", {keys::AltR}},
    {"Alt-O after the pause", "\x1bO", {Scan(24)}},
    {"Alt-1", "\x1b" "1", {Scan(120)}},
    {"Alt-0", "\x1b" "0", {Scan(129)}},
    {"letters and digits", "aZ9 ", {"a", "Z", "9", " "}},
    {"Ctrl-A", "\x01", {"\x01"}},
    {"Ctrl-Space", std::string(1, '\0'), {Scan(3)}},
    {"several keys in one read", "\x1b[A\x1b[Bab\r", {keys::Up, keys::Down, "a", "b", keys::Enter}},
    {"Esc, then a sequence", "\x1b\x1b[A", {keys::Esc, keys::Up}},
    {"Esc before a blank", "\x1b ", {keys::Esc, " "}},
    {"unknown sequence dropped", "\x1b[99~x", {"x"}},
    {"terminal report dropped", "\x1b[?1;2cx", {"x"}},
    {"sequence broken by a control byte", "\x1b[1\rx", {keys::Enter, "x"}},
    {"UTF-8 letter to code page 437", "\xC3\xA9", {"\x82"}},
    {"UTF-8 shade", "\xE2\x96\x92", {"\xB1"}},
    {"UTF-8 no-break space", "\xC2\xA0", {"\xFF"}},
    {"UTF-8 without a code page 437 character", "\xE2\x82\xAC" "a", {"a"}},
    {"UTF-8 glyph of a control code refused", "\xE2\x99\xAA", {}},
    {"UTF-8 broken", "\xC3(", {"("}},
    {"UTF-8 overlong form refused", "\xC1\x81" "a", {"a"}},
    {"UTF-8 stray byte", "\xFF" "a", {"a"}},
    {"bracketed paste is typed text", "\x1b[200~a\x1b[Ab\r\n\x1b[201~\x1b[A",
     {"a", "[", "A", "b", keys::Enter, keys::Up}},
    {"bracketed paste with a tab and UTF-8", "\x1b[200~\t\xC3\xA9\x1b[201~", {keys::Tab, "\x82"}},
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, and they must be
  // unique. Two cases whose names differ only in punctuation would therefore collide. The cast is
  // needed because isalnum is undefined for negative char values.
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderCases, ::testing::ValuesIn(kCases), CaseName);

TEST(KeyDecoder, AltLettersGiveThePcScanCodesOfTheWholeRow) {
  struct Row {
    std::string letters;
    unsigned char first;
  };
  // Codes run on by one along each row from its first letter. For example, c is the third of its
  // row, 44 + 2 = 46, and must be the same key as keys::AltC in the table above.
  for (const Row& row : {Row{"qwertyuiop", 16}, Row{"asdfghjkl", 30}, Row{"zxcvbnm", 44}}) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      const std::string lower = "\x1b" + row.letters.substr(i, 1);
      // Subtracting 32 gives the ASCII capital. For the letter o this makes Esc O, which also
      // starts sequences such as F1's, so that case relies on Drain ending the wait.
      const std::string upper = "\x1b" + std::string(1, static_cast<char>(row.letters[i] - 32));
      const Keys expected = {Scan(static_cast<unsigned char>(row.first + i))};
      EXPECT_EQ(Decode(lower), expected) << row.letters[i];
      EXPECT_EQ(Decode(upper), expected) << row.letters[i];
    }
  }
}

// Without UTF-8, a high byte is a character with its top bit set: \xE3 is 0x80 + 0x63, the letter
// c, so it decodes like Esc c.
TEST(KeyDecoder, WithoutUtf8HighBytesAreMetaKeys) {
  EXPECT_EQ(Decode("\xE3", false), Keys{keys::AltC});  // Meta-c
  EXPECT_EQ(Decode("\xF2", false), Keys{keys::AltR});  // Meta-r
  EXPECT_EQ(Decode("\xA9" "a", false), Keys{"a"});    // Meta-) has no PC key
}

TEST(KeyDecoder, ASequenceArrivingInPiecesWaitsForItsEnd) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b[1;");
  // No key yet is not an error: the bytes stay in the decoder, and the next Feed continues them.
  // The same holds for a UTF-8 character cut between its bytes, below.
  EXPECT_FALSE(decoder.Next());
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed("5D");
  EXPECT_EQ(decoder.Next(), keys::CtrlLeft);
  EXPECT_FALSE(decoder.Waiting());

  decoder.Feed("\xE2\x96");
  EXPECT_FALSE(decoder.Next());
  decoder.Feed("\x92");
  EXPECT_EQ(decoder.Next(), "\xB1");
}

TEST(KeyDecoder, ALoneEscIsTheEscKeyOnlyOnceThePauseHasPassed) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next());
  EXPECT_TRUE(decoder.Waiting());
  // The caller judges when the pause has passed and says so here; the key itself still has to be
  // fetched with Next.
  decoder.Expire();
  EXPECT_EQ(decoder.Next(), keys::Esc);
  EXPECT_FALSE(decoder.Next());
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoder, ACutOffSequenceIsDroppedAndDecodingGoesOn) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b[1;5");
  EXPECT_EQ(Drain(decoder), Keys{});
  // If the cut-off sequence were still open, this x would be taken as part of it.
  decoder.Feed("x");
  EXPECT_EQ(decoder.Next(), "x");

  // Far too long to be a key: dropped up to its final byte, however its bytes arrive, or
  // up to the pause that ends it.
  decoder.Feed("\x1b[" + std::string(40, '1'));
  EXPECT_FALSE(decoder.Next());
  decoder.Feed("1;2");
  EXPECT_FALSE(decoder.Next());
  // The A is the final byte of the long sequence and vanishes with it, so only the x is a key.
  decoder.Feed("Ax");
  EXPECT_EQ(decoder.Next(), "x");
  EXPECT_EQ(Decode("\x1b[" + std::string(40, '1') + "Ax\x1bO" + std::string(40, '2') + "Py"),
            (Keys{"x", "y"}));
  decoder.Feed("\x1b[" + std::string(40, '1'));
  EXPECT_EQ(Drain(decoder), Keys{});
  // After the pause, the same letter is an ordinary key again, because the dropped sequence is
  // over.
  decoder.Feed("A");
  EXPECT_EQ(decoder.Next(), "A");
}

TEST(KeyDecoder, APasteThatNeverEndsStillLetsEscThrough) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b[200~ab");
  EXPECT_EQ(Drain(decoder), (Keys{"a", "b"}));
  // Inside a paste an Esc followed by more bytes is dropped, but one followed by a pause must come
  // through, or a paste without its end mark would leave the user with no Esc key.
  decoder.Feed("\x1b");
  EXPECT_EQ(Drain(decoder), Keys{keys::Esc});
}

// A pasted CR LF is one Enter even when the terminal's bytes arrive split between the two.
TEST(KeyDecoder, APastedLineEndSplitBetweenCrAndLfIsOneEnter) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b[200~a\r");
  EXPECT_EQ(decoder.Next(), "a");
  // The CR is held back because an LF may follow it; giving Enter now would make a second one when
  // the LF arrives.
  EXPECT_FALSE(decoder.Next());
  decoder.Feed("\nb\r");
  EXPECT_EQ(decoder.Next(), keys::Enter);
  EXPECT_EQ(decoder.Next(), "b");
  EXPECT_FALSE(decoder.Next());
  // The last CR of a paste that stops there is still the Enter key.
  EXPECT_EQ(Drain(decoder), Keys{keys::Enter});
}

TEST(KeyDecoder, TheTerminalsOwnKeyStringsComeFirst) {
  // The Linux console's Shift-Tab is Esc Tab.
  EXPECT_EQ(Decode("\x1b\t"), (Keys{keys::Esc, keys::Tab}));
  KeyDecoder decoder(true);
  decoder.AddSequence("\x1b\t", keys::ShiftTab);
  decoder.AddSequence("\x7f", keys::Del);  // one byte: decoded by the rules, not the table
  decoder.Feed("\x1b\t\x7f");
  // The added string wins over reading Esc and Tab as two keys. DEL still gives Backspace although
  // it was added as Del.
  EXPECT_EQ(Drain(decoder), (Keys{keys::ShiftTab, keys::Backspace}));
}

}  // namespace
}  // namespace catalox
