// The file selection on its own: the pick-list entries, the starting texts, long texts, and
// the names that Linux allows and the 12-column field does not hold.
#include "core/file_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "listing/reader_rig.h"
#include "model/keys.h"
#include "support/pause_script.h"
#include "model/screen_text.h"
#include "model/text_layout.h"

namespace catalox::testing {
namespace {

// Exercises SelectListFile and PickListEntry apart from the rest of the program. Entry builds the
// directory entries for the format test. The fixture's Select plays a script of keys against one
// selection, keeps the screen at each pause, and stores the chosen name and the pick list's
// highlight in the fixture. A test therefore sets the tail, the list in use and the settings
// before it calls Select, and reads screens and chosen afterwards. Only the highlight is carried
// into the next Select by itself; the list in use stays as the test set it.
DirEntry Entry(std::string name, std::string extension, std::string realName, std::uint32_t size) {
  DirEntry entry;
  entry.name = FixedWidth(name, 8);
  entry.extension = FixedWidth(extension, 3);
  entry.size = size;
  entry.date = "12-22-26";
  entry.realName = std::move(realName);
  return entry;
}

TEST(PickListEntry, NameInTwelveColumnsSizeInNineThenTheDate) {
  const std::vector<std::pair<DirEntry, std::string>> cases = {
      {Entry("MASTER", "LST", "MASTER.LST", 2579), "MASTER.LST       2579  12-22-26"},
      {Entry("master", "lst", "lists/master.lst", 7), "master.lst          7  12-22-26"},
      {Entry("README", "", "README", 123456789), "README.     123456789  12-22-26"},
      // Names with no 8.3 form: cut to 11 characters and "~".
      {Entry("a-very-l", "lst", "a-very-long-list-name.lst", 1), "a-very-long~        1  12-22-26"},
      {Entry("my.list", "lst", "my.list.lst", 1), "my.list.lst         1  12-22-26"},
  };
  for (const auto& [entry, text] : cases) {
    EXPECT_EQ(PickListEntry(entry), text) << entry.realName;
    // 12 columns of name, 9 of size, 2 spaces and 8 of date make 31. The nine digits of 123456789
    // fill the size column completely, so a wider size would move the date.
    EXPECT_EQ(PickListEntry(entry).size(), 31U);
  }
}

class FileSelectionTest : public ::testing::Test {
 protected:
  FileSelectionTest() {
    rig.settings.listPatternDefault = "*.LST";
    rig.settings.listNameDefault = "MASTER.LST";
    rig.listFileName.clear();
  }

  // Runs one selection through the pauses; the screens at them.
  void Select(std::vector<Pause> pauses) {
    // A copy, taken before anything is drawn, because the selection works on rig.screen itself and
    // the rows are compared with this state at the end.
    const TextScreen before = rig.screen;
    // Has to stand before SelectListFile is called, since the selection takes its keys from the
    // script while it runs.
    PauseScript script(rig.host, rig.screen, std::move(pauses));
    SelectionContext context{rig.screen, rig.host, windows, locks, rig.settings, colours, commandLine};
    const Selected selected = SelectListFile(context, {listInUse, afterUnusableList, pickIndex});
    chosen = selected.list;
    pickIndex = selected.pickHighlight;
    screens = script.Screens();
    EXPECT_TRUE(script.Finished());
    // Every window closed again: the work area below the input file's row is as it was.
    for (int row = 3; row <= 24; ++row)
      EXPECT_EQ(RenderRowText(rig.screen, row), RenderRowText(before, row)) << "row " << row;
  }

  // Copies row 6, columns 43 to 54, to the start of an empty screen, so that the rendered row
  // holds the field's text and nothing of the window around it. An empty field gives an empty
  // string.
  static std::string Field(const TextScreen& screen) {
    TextScreen one;
    for (int i = 0; i < 12; ++i) one.At(1, 1 + i) = screen.At(6, 43 + i);
    return RenderRowText(one, 1);
  }

  ReaderRig rig;  // the temporary directory as the working directory, screen, host
  WindowStack windows;
  LockIndicators locks;
  ColourScheme colours{9, 15, 79};
  std::string commandLine;
  std::optional<std::string> listInUse;  // none: the first selection
  std::optional<std::string> chosen;
  int pickIndex = 0;  // the pick list's highlight, from one selection to the next
  bool afterUnusableList = false;
  std::vector<TextScreen> screens;
};

TEST_F(FileSelectionTest, TheFieldStartsWithTheTailTheListOrThePattern) {
  struct Case {
    std::optional<std::string> listInUse;
    std::string tail;
    std::string field;
  };
  // The tail is used only at a first selection and only with a "." in it: LIST.TXT appears as
  // typed, LIST gives way to the pattern, and with OLD.LST in use even LIST.TXT is ignored.
  for (const Case& c : {Case{std::nullopt, "LIST.TXT", "LIST.TXT"}, Case{std::nullopt, "LIST", "*.LST"},
                        Case{"OLD.LST", "LIST.TXT", "*.LST"}, Case{"OLD.LST", "", "*.LST"}}) {
    SCOPED_TRACE(c.tail + " " + c.listInUse.value_or("none"));
    listInUse = c.listInUse;
    commandLine = c.tail;
    Select({{{keys::Esc}}});
    EXPECT_EQ(Field(screens.at(0)), c.field);
    EXPECT_EQ(chosen, std::nullopt) << "Esc chooses nothing";
  }
}

TEST_F(FileSelectionTest, ARefusedNameIsOfferedAgainAtTheFirstSelection) {
  commandLine = "LIST";
  // Alt-C empties the field of the pattern before the name is typed. The second Enter closes the
  // message, and the third screen shows the typed name in capitals.
  Select({{{keys::AltC, "o", "l", "d", ".", "l", "s", "t", keys::Enter}}, {{keys::Enter}}, {{keys::Esc}}});
  ASSERT_EQ(screens.size(), 3U);
  EXPECT_NE(RenderRowText(screens[1], 14).find("File not found"), std::string::npos);
  EXPECT_EQ(Field(screens[2]), "OLD.LST");
  EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(FileSelectionTest, ALongTailIsTakenAtOnceOnlyTheFirstTime) {
  // 20 characters, more than the 12 of the field, so the first pause is already the refusal and no
  // field was shown before it.
  commandLine = "A-VERY-LONG-NAME.LST";
  Select({{{keys::Enter}}, {{keys::Esc}}});
  ASSERT_EQ(screens.size(), 2U);
  EXPECT_NE(RenderRowText(screens[0], 14).find("File not found"), std::string::npos)
      << "taken without editing, then refused";
  EXPECT_EQ(Field(screens[1]), "") << "offered again it could not be edited";

  // After a chosen list could not be read, not even the first time.
  afterUnusableList = true;
  Select({{{keys::Esc}}});
  EXPECT_EQ(Field(screens.at(0)), "");

  // A long name that exists is chosen with no key at all.
  rig.dir.Write("LONGLISTNAME.LST", "x\r\n");
  commandLine = "LONGLISTNAME.LST";
  afterUnusableList = false;
  // With no pauses in the script, a selection that waited for a key would have nothing to go on
  // with.
  Select({});
  EXPECT_EQ(chosen, "LONGLISTNAME.LST");
}

TEST_F(FileSelectionTest, PickingANameTheFieldCannotHoldOpensTheRealFile) {
  rig.dir.Write("README", "x\r\n");
  rig.dir.Write("a-very-long-list-name.lst", "x\r\n");
  rig.settings.listPatternDefault = "*.*";
  // README has no "." and still matches *.*. It sorts first, on row 10 under the highlight, so one
  // Down reaches the long name on row 11.
  Select({{{keys::Enter}}, {{keys::Down, keys::Enter}}});
  const TextScreen& pick = screens.at(1);
  EXPECT_NE(RenderRowText(pick, 10).find("README."), std::string::npos);
  EXPECT_NE(RenderRowText(pick, 11).find("a-very-long~"), std::string::npos);
  EXPECT_EQ(chosen, "a-very-long-list-name.lst");
  EXPECT_NE(RenderRowText(rig.screen, 2).find(" Input File:  a-very-long-list-name.lst "),
            std::string::npos);
}

TEST_F(FileSelectionTest, EscInThePickListGivesTheFieldBack) {
  rig.dir.Write("MASTER.LST", "x\r\n");
  Select({{{keys::Enter}}, {{keys::Esc}}, {{keys::Esc}}});
  ASSERT_EQ(screens.size(), 3U);
  EXPECT_NE(RenderRowText(screens[1], 10).find("MASTER.LST"), std::string::npos);
  EXPECT_EQ(Field(screens[2]), "*.LST");
  EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(FileSelectionTest, OnlyRegularFilesMatchAndAPatternWithoutOneIsRefused) {
  // The name fits *.LST, so only the kind of the entry can keep it out of the matches.
  std::filesystem::create_directory(rig.dir.Path("DIR.LST"));
  Select({{{keys::Enter}}, {{keys::Enter}}, {{keys::Esc}}});
  EXPECT_NE(RenderRowText(screens.at(1), 14).find("File not found"), std::string::npos);
  EXPECT_NE(RenderRowText(screens.at(1), 2).find(" Input File:  *.LST "), std::string::npos);
}

TEST_F(FileSelectionTest, ALongNameOnRowTwoStaysOnItsRow) {
  commandLine = std::string(70, 'N') + ".LST";
  Select({{{keys::Enter}}, {{keys::Esc}}});
  EXPECT_NE(RenderRowText(screens.at(0), 14).find("Bad filename"), std::string::npos);
  // The label takes 14 columns, which leaves 66 of the 80 for the name; the last 8 of its 74
  // characters are cut.
  EXPECT_EQ(RenderRowText(rig.screen, 2), " Input File:  " + std::string(66, 'N'));
  EXPECT_EQ(rig.screen.At(3, 1), Cell{}) << "nothing ran on to row 3";
}

}  // namespace
}  // namespace catalox::testing
