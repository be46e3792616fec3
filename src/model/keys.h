// Keys in the form ReadKey returns them: one character, or character 0 and a PC scan code.
#pragma once

#include <string>

namespace catalox::keys {

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";

inline std::string Extended(unsigned char scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string ShiftTab = Extended(15);
inline const std::string Up = Extended(72);
inline const std::string Down = Extended(80);
inline const std::string Left = Extended(75);
inline const std::string Right = Extended(77);
inline const std::string Home = Extended(71);
inline const std::string End = Extended(79);
inline const std::string PgUp = Extended(73);
inline const std::string PgDn = Extended(81);
inline const std::string Ins = Extended(82);
inline const std::string Del = Extended(83);
inline const std::string CtrlLeft = Extended(115);
inline const std::string CtrlRight = Extended(116);
inline const std::string CtrlEnd = Extended(117);
inline const std::string AltC = Extended(46);
inline const std::string AltR = Extended(19);

inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace catalox::keys
