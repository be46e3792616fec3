// Music strings in the PC BASIC notation ("L16O3EC"): the notes they play.
//
// Pure, so that the host only has to sound the notes. Understood: the notes A to G with #, +
// or - and a length, N (note number), P (pause), L (length), O, < and > (octave), T (tempo),
// dots, and the styles MN, ML and MS. Anything else is skipped.
#pragma once

#include <string_view>
#include <vector>

namespace catalox {

struct Note {
  double frequency = 0;     // Hz; 0 for a pause
  int lengthMs = 0;         // the time the note takes
  int soundMs = 0;          // the part of it that sounds (the rest is silence)
};

std::vector<Note> ParseMusicString(std::string_view music);

}  // namespace catalox
