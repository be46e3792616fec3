// The screen's colour roles, and the three attributes that a pick-list menu draws with.
// An attribute is a PC text attribute: background in the high nibble, foreground in the low.
#pragma once

namespace catalox {

inline constexpr int kPlainColour = 7;        // light grey on black: the shaded work area, batch text
inline constexpr int kStatusColour = 112;     // black on light grey: the top bar and row 25
inline constexpr int kTitleColour = 116;      // red on light grey: the title in the top bar
inline constexpr int kNoticeColour = 120;     // dark grey on light grey: the maker's notice
inline constexpr int kErrorFrameColour = 14;  // yellow frame of an error window
inline constexpr int kErrorTextColour = 140;  // blinking light red on black
inline constexpr int kDialogFrameColour = 13;  // light magenta frame of the statistics and file windows

struct ColourScheme {
  int frameColour;  // the box and its frame
  int itemColour;   // the item texts
  int barColour;    // the highlight bar on the current item
};

// The menus on a colour display: light blue frames, white items (yellow in the subject menu)
// under a white-on-red bar (the status colour in the subject menu).
inline constexpr ColourScheme kMenuColours{9, 15, 79};
inline constexpr ColourScheme kSubjectMenuColours{9, 14, kStatusColour};
// Every menu on a monochrome display: the status colour with a bright white bar.
inline constexpr ColourScheme kMonochromeMenuColours{kStatusColour, kStatusColour, 15};

}  // namespace catalox
