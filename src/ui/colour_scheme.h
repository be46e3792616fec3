// The screen's colour roles, and the three attributes that a pick-list menu draws with.
// An attribute is a PC text attribute: background in the high nibble, foreground in the low.
#pragma once

namespace catalox {

inline constexpr int kPlainColour = 7;        // light grey on black: the shaded work area, batch text
inline constexpr int kBrightColour = 15;      // white on black: the batch run's word on the list
inline constexpr int kStatusColour = 112;     // black on light grey: the top bar and row 25
inline constexpr int kTitleColour = 116;      // red on light grey: the title in the top bar
inline constexpr int kProgressColour = 116;   // the same on row 25: the gauge's filled part, the spinner
inline constexpr int kNoticeColour = 120;     // dark grey on light grey: the maker's notice
inline constexpr int kDialogFrameColour = 13;  // light magenta frame of a panel: statistics, file, dashboard
inline constexpr int kFieldTitleColour = 14;  // yellow: the title in the file selection's frame

// A message box: the frame (and the box inside it), and the text.
struct MessageColours {
  int frame;
  int text;
};

// The message boxes of an action in the order they come: what it makes, the step under way,
// what it wrote; and an error, whose text blinks.
inline constexpr MessageColours kWorkMessage{14, 12};    // yellow frame, light red text
inline constexpr MessageColours kStepMessage{11, 13};    // light cyan frame, light magenta text
inline constexpr MessageColours kDoneMessage{10, 15};    // light green frame, white text
inline constexpr MessageColours kErrorMessage{14, 140};  // yellow frame, blinking light red text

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
