/*
 * Runs short music strings through ParseMusicString and compares the resulting notes with a table
 * of pitch, length and sounding time. Sounding time is checked apart from length: seven eighths of
 * it by default, all of it after ML and three quarters after MS, so 500 ms gives 438, 500 or 375.
 */
#include "model/music_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalox {
namespace {

struct Expected {
  // 0 marks a rest: P4 and N0 keep their 500 ms length but sound for 0 ms.
  double frequency;
  int lengthMs;
  int soundMs;
};

struct Case {
  std::string music;
  std::vector<Expected> notes;
};

TEST(MusicString, NotesLengthsOctavesAndTempo) {
  for (const Case& c : std::vector<Case>{
           {"L16O3EC", {{329.63, 125, 109}, {261.63, 125, 109}}},  // the lock-key tune
           {"l16o3ec", {{329.63, 125, 109}, {261.63, 125, 109}}},
           {"A", {{880.0, 500, 438}}},                               // octave 4, quarter, T120
           {"T60O3A", {{440.0, 1000, 875}}},
           {"O2A8.", {{220.0, 375, 328}}},                           // dotted eighth
           {"O3C#D-", {{277.18, 500, 438}, {277.18, 500, 438}}},
           {"O3>C<<C", {{523.25, 500, 438}, {130.81, 500, 438}}},
           {"MLO3C", {{261.63, 500, 500}}},
           {"MSO3C", {{261.63, 500, 375}}},
           {"P4N46N0", {{0, 500, 0}, {440.0, 500, 438}, {0, 500, 0}}},
           {"O9C", {{2093.00, 500, 438}}},                           // octave at most 6
           {"xyz! ", {}},
       }) {
    const std::vector<Note> notes = ParseMusicString(c.music);
    // Stops on a count mismatch, since the loop below indexes both vectors with the same i.
    ASSERT_EQ(notes.size(), c.notes.size()) << c.music;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(notes[i].frequency, c.notes[i].frequency, 0.01) << c.music << " note " << i;
      EXPECT_EQ(notes[i].lengthMs, c.notes[i].lengthMs) << c.music << " note " << i;
      EXPECT_EQ(notes[i].soundMs, c.notes[i].soundMs) << c.music << " note " << i;
    }
  }
}

}  // namespace
}  // namespace catalox
