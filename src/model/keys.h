// Keys in the form ReadKey returns them: one character, or character 0 and a PC scan code.
#pragma once

#include <string>

namespace catalox::keys {

// A one-character key is just that character. The decoder gives Enter for both CR and LF, and
// Backspace for both byte 8 and byte 127, so one comparison covers each pair.
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";

// The counted constructor keeps the zero; a bare "\0" literal would become an empty string.
// Extended(72) is Up, distinct from the plain "H", whose character code is also 72.
inline std::string Extended(unsigned char scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// The PC scan codes of the extended keys, for switching on the second character.
namespace scan {
// The decoder's scan code table takes its cursor-key codes from these constants, so the keys it
// emits and the cases of a switch stay in step.
inline constexpr unsigned char ShiftTab = 15;
inline constexpr unsigned char AltR = 19;
inline constexpr unsigned char AltC = 46;
inline constexpr unsigned char Home = 71;
inline constexpr unsigned char Up = 72;
inline constexpr unsigned char PgUp = 73;
inline constexpr unsigned char Left = 75;
inline constexpr unsigned char Right = 77;
inline constexpr unsigned char End = 79;
inline constexpr unsigned char Down = 80;
inline constexpr unsigned char PgDn = 81;
inline constexpr unsigned char Ins = 82;
inline constexpr unsigned char Del = 83;
inline constexpr unsigned char CtrlLeft = 115;
inline constexpr unsigned char CtrlRight = 116;
inline constexpr unsigned char CtrlEnd = 117;
}  // namespace scan

inline const std::string ShiftTab = Extended(scan::ShiftTab);
inline const std::string Up = Extended(scan::Up);
inline const std::string Down = Extended(scan::Down);
inline const std::string Left = Extended(scan::Left);
inline const std::string Right = Extended(scan::Right);
inline const std::string Home = Extended(scan::Home);
inline const std::string End = Extended(scan::End);
inline const std::string PgUp = Extended(scan::PgUp);
inline const std::string PgDn = Extended(scan::PgDn);
inline const std::string Ins = Extended(scan::Ins);
inline const std::string Del = Extended(scan::Del);
inline const std::string CtrlLeft = Extended(scan::CtrlLeft);
inline const std::string CtrlRight = Extended(scan::CtrlRight);
inline const std::string CtrlEnd = Extended(scan::CtrlEnd);
inline const std::string AltC = Extended(scan::AltC);
inline const std::string AltR = Extended(scan::AltR);

// The scan code of an extended key.
inline unsigned char ScanCode(const std::string& key) { return static_cast<unsigned char>(key[1]); }

// Test this before calling ScanCode, which reads key[1] unchecked. The length test also rejects
// the empty string that ReadKey returns when no key is waiting.
inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace catalox::keys
