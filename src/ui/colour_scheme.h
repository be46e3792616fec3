// The screen's colour roles, and the three attributes that a pick-list menu draws with.
// An attribute is a PC text attribute: background in the high nibble, foreground in the low.
#pragma once

namespace catalox {

inline constexpr int kStatusColour = 112;     // black on light grey: the top bar and row 25
inline constexpr int kErrorFrameColour = 14;  // yellow frame of an error window
inline constexpr int kErrorTextColour = 140;  // blinking light red on black

struct ColourScheme {
  int frameColour = 9;  // the box and its frame
  int itemColour = 15;  // the item texts
  int barColour = 79;   // the highlight bar on the current item
};

}  // namespace catalox
