/*
 * Checks how the words after the program name become one command tail, how the tail splits at
 * slashes, and how a slash decides between the interactive and the batch run. The first two tests
 * run plain functions over tables of cases; the others work on the state and host of the CoreTest
 * fixture and then read the screen and the state back. Files, keys and display type have to be set
 * up before RunProgram, which returns only when the run is over.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include "core/command_tail.h"
#include "core_rig.h"
#include "model/keys.h"

namespace catalox::testing {
namespace {

TEST(CommandTailTest, ArgumentsJoinedLeadingBlanksRemovedLettersInCapitals) {
  struct Case {
    std::vector<const char*> argv;
    std::string tail;
  };
  // Only the ASCII letters change: byte 0xE9 comes through as it is, between an A and a Z that
  // were raised.
  const std::vector<Case> cases = {
      {{"catalox"}, ""},
      {{"catalox", "master.lst", "/l"}, "MASTER.LST /L"},
      {{"catalox", "  Files.Txt/s"}, "FILES.TXT/S"},
      {{"catalox", "a\xe9z"}, "A\xe9Z"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandTailFromArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.tail);
}

TEST(CommandTailTest, SplitAtEverySlashUntrimmed) {
  using Pieces = std::vector<std::string>;
  // A tail with n delimiters gives n + 1 pieces, empty ones included, so "/L" has an empty name
  // before its letter.
  const std::vector<std::pair<std::string, Pieces>> cases = {
      {"MASTER.LST /L /D", {"MASTER.LST ", "L ", "D"}},
      {"MASTER.LST/L/S", {"MASTER.LST", "L", "S"}},
      {"/L", {"", "L"}},
      {"LIST.TXT/", {"LIST.TXT", ""}},
      {"NAME", {"NAME"}},
  };
  for (const auto& [tail, pieces] : cases) EXPECT_EQ(SplitAtDelimiters(tail, "/"), pieces) << tail;
  EXPECT_EQ(SplitAtDelimiters("a/b-c/d", "/-"), (Pieces{"a", "b", "c", "d"})) << "any of the delimiters";
}

class StartupTest : public CoreTest {};

TEST_F(StartupTest, BackdropOfTheInteractiveScreen) {
  host.SetNow(DateTime{2026, 12, 21, 9, 5, 7});
  DrawBackdrop(state);
  // The date ends in column 10, so 23 blanks put the title in column 34; its 13 characters and 24
  // more blanks put the clock in column 71.
  EXPECT_EQ(Row(1), "  12/21/26" + std::string(23, ' ') + "Catalox  v1.1" + std::string(24, ' ') +
                        "09:05:07");
  EXPECT_EQ(Attr(1, 1), 112);
  EXPECT_EQ(Attr(1, 80), 112);
  EXPECT_EQ(Attr(1, 34), 116);
  EXPECT_EQ(Attr(1, 33), 116) << "the title's leading blank";
  // The text fills 30 of the 31 cells; column 55 is a blank that still has the field's colour.
  EXPECT_EQ(Cells(2, 25, 31), " Catalox board tools for Linux");
  EXPECT_EQ(Attr(2, 25), 120);
  EXPECT_EQ(Attr(2, 55), 120);
  EXPECT_EQ(Attr(2, 56), 7);
  EXPECT_EQ(state.screen.At(2, 1).ch, 177);
  EXPECT_EQ(Attr(2, 1), 7);
  EXPECT_EQ(state.screen.At(24, 80).ch, 177);
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(Attr(25, 40), 112);
}

TEST_F(StartupTest, ATailWithoutSlashStartsInteractiveMode) {
  host.SetColourDisplay(false);
  host.QueueKey(keys::Esc);
  state.screen.cursor.visible = true;
  EXPECT_EQ(RunProgram(state, "MASTER.LST"), 1) << "no KRB11.CNF here";
  EXPECT_FALSE(state.colourDisplay);
  EXPECT_EQ(state.menuColours.barColour, 15);
  EXPECT_EQ(state.commandLine, "MASTER.LST");
  EXPECT_TRUE(state.params.empty());
}

TEST_F(StartupTest, ATailWithASlashStartsBatchModeWithItsPieces) {
  MakeFile("KRB11.CNF", kGoodConfiguration);
  MakeFile("MASTER.LST", SmallList());
  host.SetColourDisplay(true);
  EXPECT_EQ(RunProgram(state, "MASTER.LST /L /D"), 0);
  EXPECT_TRUE(state.colourDisplay);
  // The name keeps its trailing blank here, while listFileName holds it without.
  EXPECT_EQ(state.params, (std::vector<std::string>{"MASTER.LST ", "L ", "D"}));
  EXPECT_EQ(state.listFileName, "MASTER.LST");
  EXPECT_EQ(Row(4), std::string(26, ' ') + "Input File:  MASTER.LST");
}

}  // namespace
}  // namespace catalox::testing
