/*
 * Turns a music string into notes in one pass from left to right. Each command either changes the
 * settings or adds a note made from them, so a setting affects only what follows it. What belongs
 * to a note is read in the order it is written: sign, length, dots. A character that starts no
 * command is passed over, so parsing has no failure result.
 */
#include "model/music_string.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace catalox {
namespace {

// Semitones of C D E F G A B above C.
constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // indexed from A

struct Player {
  int octave = 4;     // octave 3 begins with middle C
  int length = 4;     // a quarter note
  int tempo = 120;    // quarter notes a minute
  double style = 7.0 / 8.0;  // the part of a note that sounds (music normal)
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Take() { return Upper(text_[pos_++]); }
  // The '\0' at the end matches no command, digit or dot, so the loops that peek stop there
  // without a test of their own.
  char Peek() const { return AtEnd() ? '\0' : Upper(text_[pos_]); }
  std::optional<int> Number() {
    if (!IsDigit(Peek())) return std::nullopt;
    // All the digits are consumed, but the value stops at 9999, so a long run cannot overflow the
    // int.
    int value = 0;
    while (IsDigit(Peek())) value = std::min(value * 10 + (Take() - '0'), 9999);
    return value;
  }
  int Dots() {
    int dots = 0;
    while (Peek() == '.') Take(), ++dots;
    return dots;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Note numbers run from 1 (C of octave 0) to 84; 46 is the A of 440 Hz above middle C.
double Frequency(int noteNumber) { return 440.0 * std::pow(2.0, (noteNumber - 46) / 12.0); }

int LengthMs(const Player& p, int length, int dots) {
  // A whole note lasts 240000 / tempo ms: at tempo 120, a sixteenth takes 240000 / 1920 = 125 ms.
  // Each dot multiplies by 1.5, so two give 2.25 times the length.
  double ms = 240000.0 / (p.tempo * length);
  for (int i = 0; i < dots; ++i) ms *= 1.5;
  return static_cast<int>(std::lround(ms));
}

Note MakeNote(const Player& p, int noteNumber, int length, int dots) {
  Note n;
  n.lengthMs = LengthMs(p, length, dots);
  // Note number 0 is a pause: frequency and soundMs stay 0 while the length still counts.
  if (noteNumber > 0) {
    n.frequency = Frequency(noteNumber);
    n.soundMs = static_cast<int>(std::lround(n.lengthMs * p.style));
  }
  return n;
}

int Accidental(Reader& in) {
  if (in.Peek() == '#' || in.Peek() == '+') return in.Take(), 1;
  if (in.Peek() == '-') return in.Take(), -1;
  return 0;
}

void ReadStyle(Reader& in, Player& p) {
  switch (in.Peek()) {
    case 'N': p.style = 7.0 / 8.0; break;
    case 'L': p.style = 1.0; break;
    case 'S': p.style = 3.0 / 4.0; break;
    case 'F': case 'B': break;  // foreground / background: there is one way to play here
    // The letter is left unread, so it acts as a command of its own: "MC" plays a C.
    default: return;
  }
  in.Take();
}

}  // namespace

std::vector<Note> ParseMusicString(std::string_view music) {
  std::vector<Note> notes;
  Player p;
  Reader in(music);
  while (!in.AtEnd()) {
    const char c = in.Take();
    if (c >= 'A' && c <= 'G') {
      const int semitone = kSemitones[c - 'A'] + Accidental(in);
      const int length = std::clamp(in.Number().value_or(p.length), 1, 64);
      // E in octave 3 is 3 * 12 + 4 + 1 = 41. The lower bound keeps C- in octave 0 from becoming
      // 0, a pause.
      const int noteNumber = std::clamp(p.octave * 12 + semitone + 1, 1, 84);
      notes.push_back(MakeNote(p, noteNumber, length, in.Dots()));
    } else if (c == 'N') {
      if (auto n = in.Number()) notes.push_back(MakeNote(p, std::min(*n, 84), p.length, in.Dots()));
    } else if (c == 'P') {
      const int length = std::clamp(in.Number().value_or(p.length), 1, 64);
      notes.push_back(MakeNote(p, 0, length, in.Dots()));
    } else if (c == 'L') {
      if (auto n = in.Number()) p.length = std::clamp(*n, 1, 64);
    } else if (c == 'O') {
      if (auto n = in.Number()) p.octave = std::min(*n, 6);
    } else if (c == 'T') {
      if (auto n = in.Number()) p.tempo = std::clamp(*n, 32, 255);
    } else if (c == '<') {
      p.octave = std::max(p.octave - 1, 0);
    } else if (c == '>') {
      p.octave = std::min(p.octave + 1, 6);
    } else if (c == 'M') {
      ReadStyle(in, p);
    }
  }
  return notes;
}

}  // namespace catalox
