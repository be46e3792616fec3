/*
 * Checks how the six-line KRB11.CNF becomes a Settings value, from the conversion of one number
 * line up to the reading of a whole file. The first tests call the number functions directly; the
 * later ones run ReadConfiguration against the scripted host, mostly on a file they have just
 * written, and then look at the settings, the screen cells or the log. A failed read returns no
 * value, draws an error window and, when there is a keyboard, waits for Esc. Tests of failures
 * therefore press Esc or request a stop from the host's empty-read hook, or switch the keyboard
 * off beforehand.
 */
#include "core/configuration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core_rig.h"
#include "model/keys.h"
#include "model/text_layout.h"

namespace catalox::testing {
namespace {

// Counts 31 December 1979 as day 0, so 1 January 1980 is day 1. The chrono calendar supplies month
// lengths and leap years, which keeps the expected days independent of DeriveSettingNumbers.
std::int32_t DaysSince1979(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  return (sys_days{std::chrono::year{year} / month / day} - sys_days{1979y / December / 31}).count();
}

TEST(SettingNumberTest, NumberReadFromTheTextRoundedHalfToEvenAndHeldIn16Bits) {
  // Halves go to the even neighbour: 7.5 gives 8, but 6.5 gives 6 and -2.5 gives -2. Text after
  // the number is dropped, text without a number gives 0, and a value outside 16 bits stops at the
  // nearer limit instead of wrapping, so 99999 becomes 32767.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {" 30", 30},   {" 14 days", 14}, {"7.5", 8},        {"6.5", 6},       {"-2.5", -2},
      {"days", 0},   {"", 0},          {"0", 0},          {"99999", 32767}, {"-99999", -32768},
      {"1E3", 1000}, {"32767", 32767}, {"-32768", -32768}};
  for (const auto& [text, value] : cases) EXPECT_EQ(SettingNumber(text), value) << text;
}

TEST(DeriveSettingNumbersTest, TodayAndTheCutoffComeFromTheHostDate) {
  Settings settings;
  settings.uploadDaysText = " 30";
  settings.readDelayText = "6.5";
  // One second before midnight still counts as the 22nd. Thirty days back from there is 22
  // November, because November has 30 days.
  DeriveSettingNumbers(settings, DateTime{2026, 12, 22, 23, 59, 59});
  EXPECT_EQ(settings.uploadDays, 30);
  EXPECT_EQ(settings.readDelayTicks, 6);
  EXPECT_EQ(settings.todayDay, DaysSince1979(2026, 12, 22));
  EXPECT_EQ(settings.cutoffDay, DaysSince1979(2026, 11, 22));

  // A negative count is used as it stands: the cutoff is today minus the count, here 1 - (-5) = 6,
  // a day later than today.
  settings.uploadDaysText = "-5";
  DeriveSettingNumbers(settings, DateTime{1980, 1, 1, 0, 0, 0});
  EXPECT_EQ(settings.todayDay, 1);
  EXPECT_EQ(settings.cutoffDay, 6);
}

class ReadConfigurationTest : public CoreTest {
 protected:
  // Reads the file; the settings go into the state when they were read.
  bool Read(ConfigurationMode mode) {
    // After a failed read the state still holds the settings of an earlier one, so a test has to
    // check the result before it trusts state.settings.
    std::optional<Settings> read = ReadConfiguration(state.screen, state.host, state.windows, mode);
    if (read) state.settings = std::move(*read);
    return read.has_value();
  }
};

TEST_F(ReadConfigurationTest, ReadsSixLinesByPositionAndIgnoresTheRest) {
  // CR LF, a bare LF and a bare CR each end one line here. Blanks around a value are kept in the
  // text, and the seventh and eighth lines must not disturb the six before them.
  MakeFile("KRB11.CNF",
           "  Board Name  \r\nSecond\nFILES*.LST\rMASTER.LST\r\n 30\r\n7.5\r\nseventh\r\neighth");
  EXPECT_TRUE(Read(ConfigurationMode::Batch));
  const Settings& s = state.settings;
  EXPECT_EQ(s.headerLine1, "  Board Name  ");
  EXPECT_EQ(s.headerLine2, "Second");
  EXPECT_EQ(s.listPatternDefault, "FILES*.LST");
  EXPECT_EQ(s.listNameDefault, "MASTER.LST");
  EXPECT_EQ(s.uploadDaysText, " 30");
  EXPECT_EQ(s.readDelayText, "7.5");
  EXPECT_EQ(s.uploadDays, 30);
  EXPECT_EQ(s.readDelayTicks, 8);
  EXPECT_EQ(s.todayDay, DaysSince1979(2026, 12, 22));
  EXPECT_EQ(s.cutoffDay, s.todayDay - 30);
  EXPECT_EQ(Row(25), "") << "batch mode leaves the status row alone";
}

TEST_F(ReadConfigurationTest, SixthLineWithoutALineEndAndEmptyValuesCount) {
  // Nothing follows the fifth line end, so no sixth line begins. In the second file a single "0"
  // after the fifth line end is enough to make one, and "letters" counts as 0 days, which puts the
  // cutoff on today.
  MakeFile("KRB11.CNF", "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(Read(ConfigurationMode::Batch)) << "five line ends are five lines";

  MakeFile("KRB11.CNF", "\r\n\r\n\r\n\r\nletters\r\n0");
  EXPECT_TRUE(Read(ConfigurationMode::Batch));
  EXPECT_EQ(state.settings.headerLine1, "");
  EXPECT_EQ(state.settings.uploadDays, 0);
  EXPECT_EQ(state.settings.readDelayTicks, 0);
  EXPECT_EQ(state.settings.cutoffDay, state.settings.todayDay);
}

TEST_F(ReadConfigurationTest, LongLinesAndALineEndAcrossTheReadBufferAreReadWhole) {
  const std::string longHeading(5000, 'H');
  std::string bytes = longHeading + "\r\nB\r\nC\r\nD\r\n30\r\n";
  // The first five lines take 5000 + 15 = 5015 bytes, so 8191 - 5015 = 3176 ones fill the file up
  // to offset 8190. The CR then sits at offset 8191 and its LF opens the third read. A reader that
  // forgot the CR between reads would see an extra line end, and the sevens after it show that
  // line six stops in time.
  bytes += std::string(8191 - bytes.size(), '1') + "\r\n" + std::string(10000, '7');
  MakeFile("KRB11.CNF", bytes);
  ASSERT_TRUE(Read(ConfigurationMode::Batch));
  EXPECT_EQ(state.settings.headerLine1, longHeading);
  EXPECT_EQ(state.settings.readDelayText.size(), 3176U) << "the CR is the last byte of the second 4096-byte read";
  EXPECT_EQ(state.settings.readDelayText.find_first_not_of('1'), std::string::npos);
  EXPECT_EQ(state.settings.readDelayTicks, 32767);
}

// Lines 5 and 6 keep the value the reading rules give; one without a number, or with a
// negative one, is named in the log with its text.
TEST_F(ReadConfigurationTest, NumberLinesWithoutANumberOrBelowZeroAreWarnedOf) {
  struct Case {
    std::string days;
    std::string pause;
    std::int32_t uploadDays;
    std::int32_t readDelayTicks;
    std::vector<std::string> logged;
  };
  const std::string daysLine = "KRB11.CNF:5: warning: ";
  const std::string pauseLine = "KRB11.CNF:6: warning: ";
  // The warning depends on the rounded value, not on the sign in the text: "-0.4" becomes 0 and
  // passes silently, as does ".5", while "-5" is kept and named. A lone "+" holds no digits and so
  // no number. Quoted text appears in the log as UTF-8 characters, even for control bytes, and is
  // cut to 40 characters followed by dots.
  const std::vector<Case> cases = {
      {" 30", "0", 30, 0, {}},
      {"14 days", "-0.4", 14, 0, {}},
      {".5", "+7", 0, 7, {}},
      {"abc", "slow", 0, 0,
       {daysLine + "\"abc\" (the days an upload counts as recent) holds no number: read as 0",
        pauseLine + "\"slow\" (the pause after each line read) holds no number: read as 0"}},
      {"-5", "", -5, 0,
       {daysLine + "\"-5\" (the days an upload counts as recent) is a negative number: read as -5",
        pauseLine + "\"\" (the pause after each line read) holds no number: read as 0"}},
      {"+", " -2 ticks", 0, -2,
       {daysLine + "\"+\" (the days an upload counts as recent) holds no number: read as 0",
        pauseLine + "\" -2 ticks\" (the pause after each line read) is a negative number: read as -2"}},
      {"\x1b\x82", "1", 0, 1,
       {daysLine + "\"\u2190\u00e9\" (the days an upload counts as recent) holds no number: read as 0"}},
      {"7", std::string(41, 'z'), 7, 0,
       {pauseLine + "\"" + std::string(40, 'z') + "...\" (the pause after each line read) holds no number: read as 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days + "|" + c.pause);
    // The host's log grows through the whole loop, so each case compares just the entries added
    // after this point.
    const std::size_t before = host.Logged().size();
    MakeFile("KRB11.CNF", "A\r\nB\r\n*.LST\r\nMASTER.LST\r\n" + c.days + "\r\n" + c.pause + "\r\n");
    ASSERT_TRUE(Read(ConfigurationMode::Batch));
    EXPECT_EQ(state.settings.uploadDays, c.uploadDays);
    EXPECT_EQ(state.settings.readDelayTicks, c.readDelayTicks);
    EXPECT_EQ(state.settings.uploadDaysText, c.days) << "the text stands as written";
    EXPECT_EQ(std::vector<std::string>(host.Logged().begin() + static_cast<std::ptrdiff_t>(before), host.Logged().end()),
              c.logged);
  }
}

TEST_F(ReadConfigurationTest, TheNameIsFoundInAnyCase) {
  // The file is written in lower case and still found. Interactive mode also announces the reading
  // on row 25, in one attribute from column 1 to column 80, which batch mode doesn't do.
  MakeFile("krb11.cnf", kGoodConfiguration);
  EXPECT_TRUE(Read(ConfigurationMode::Interactive));
  EXPECT_EQ(state.settings.headerLine1, "The Test Board");
  EXPECT_EQ(Row(25), "Reading Configuration File...");
  EXPECT_EQ(Attr(25, 1), 112);
  EXPECT_EQ(Attr(25, 80), 112);
}

// What stood on the screen while the run waited for Esc.
struct ErrorScreen {
  bool seen = false;
  std::string text;
  int textAttr = 0;
  int frameAttr = 0;
  std::string status;
};

const std::string kShade = "\u2592";  // code 177 as the renderer shows it

// The shade is several bytes long in UTF-8, so the string constructor that repeats a single char
// can't build this row.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class ConfigurationErrorTest : public CoreTest,
                               public ::testing::WithParamInterface<ConfigurationMode> {
 protected:
  // Runs ReadConfiguration on a shaded row 12; the first time the run finds no key waiting,
  // the screen is looked at and Esc is pressed.
  ErrorScreen RunToEsc(const std::string& text, const std::vector<std::string>& keysBeforeEsc) {
    ErrorScreen shown;
    // The shading gives the window something to cover, so a test can tell whether closing it put
    // the old cells back.
    PrintAt(state.screen, std::string(80, '\xB1'), 12, 1, 7);
    host.QueueKeys(keysBeforeEsc);
    // The hook runs once the queued keys are used up, while the window is still open. Looking at
    // the screen after ReadConfiguration returns would be too late, as Esc has closed the window
    // by then.
    host.OnEmptyRead([&](ScriptedHost& h) {
      if (shown.seen) return;
      // The frame's left edge stands at the centred column on row 11; the text starts one row
      // lower and two columns further right.
      const int left = CentreColumn(text);
      shown = {true, Cells(12, left + 2, static_cast<int>(text.size())), Attr(12, left + 2),
               Attr(11, left), Row(25)};
      h.QueueKey(keys::Esc);
    });
    read = ReadConfiguration(state.screen, state.host, state.windows, GetParam()).has_value();
    return shown;
  }
  // Starts as true so that a test expecting a failed read can't pass without having run one.
  bool read = true;  // whether the last RunToEsc read the settings
};

TEST_P(ConfigurationErrorTest, MissingFileShowsTheWindowAndWaitsForEsc) {
  const ErrorScreen shown = RunToEsc("File not found", {"x", keys::Enter, keys::Up});
  EXPECT_FALSE(read);
  ASSERT_TRUE(shown.seen) << "the run waited for a key";
  EXPECT_EQ(shown.text, "File not found");
  EXPECT_EQ(shown.textAttr, 140);
  EXPECT_EQ(shown.frameAttr, 14);
  EXPECT_EQ(shown.status, "Error with Configuration File!   Press <ESC> to Exit...");
  EXPECT_EQ(host.PendingKeys(), 0U) << "the other keys were read and ignored";
  EXPECT_EQ(Row(12), Repeat(kShade, 80)) << "closing the window restored the screen";
}

TEST_P(ConfigurationErrorTest, AShortFileIsAnErrorOfItsOwn) {
  MakeFile("KRB11.CNF", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  const ErrorScreen shown = RunToEsc("KRB11.CNF needs six lines", {});
  EXPECT_FALSE(read);
  EXPECT_EQ(shown.text, "KRB11.CNF needs six lines");
  EXPECT_EQ(shown.textAttr, 140);
}

// No key is asked for when none can be pressed; the error stays, and the log names it.
TEST_P(ConfigurationErrorTest, WithoutAKeyboardNothingWaitsAndTheErrorStays) {
  // With no key to wait for, the window stays open and row 25 leaves out the request to press Esc.
  host.SetHasKeyboard(false);
  EXPECT_FALSE(ReadConfiguration(state.screen, state.host, state.windows, GetParam()));
  EXPECT_EQ(host.EmptyReads(), 0U);
  EXPECT_EQ(Cells(12, CentreColumn("File not found") + 2, 14), "File not found");
  EXPECT_EQ(Row(25), "Error with Configuration File!");
  EXPECT_EQ(host.Logged(), std::vector<std::string>{"KRB11.CNF: No such file or directory"});
}

TEST_P(ConfigurationErrorTest, AStopRequestEndsTheWait) {
  // No key is ever queued, so the stop request is what ends the wait; a single empty read shows
  // that the run didn't ask again.
  host.OnEmptyRead([](ScriptedHost& h) { h.RequestStop(); });
  EXPECT_FALSE(ReadConfiguration(state.screen, state.host, state.windows, GetParam()));
  EXPECT_EQ(host.EmptyReads(), 1U);
}

// Errors look and wait the same in batch mode as in interactive mode, so each of these tests runs
// once per mode.
INSTANTIATE_TEST_SUITE_P(BothModes, ConfigurationErrorTest,
                         ::testing::Values(ConfigurationMode::Interactive, ConfigurationMode::Batch));

// The screen keeps its own texts; the log names the file as found and the system's reason.
TEST_F(ReadConfigurationTest, EachUnusableFileIsNamedInTheLogWithItsReason) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string screen;
    std::string logged;
  };
  // Screen and log can differ: a directory is "File not found" on the screen but "Is a directory"
  // in the log. For the short file the screen uses the fixed upper-case name, the log the spelling
  // found on disk.
  std::vector<Case> cases = {
      {"missing", [] {}, "File not found", "KRB11.CNF: No such file or directory"},
      {"a directory", [] { std::filesystem::create_directory("KRB11.CNF"); }, "File not found",
       "KRB11.CNF: Is a directory"},
      {"short", [] { MakeFile("krb11.cnf", "one\r\ntwo\r\n"); }, "KRB11.CNF needs six lines",
       "krb11.cnf: needs six lines, has 2"},
  };
  // Root may read a file whatever its permission bits say, so this case would not fail there and
  // is left out.
  if (!RunningAsRoot())
    cases.push_back({"unreadable", [] {
                       MakeFile("KRB11.CNF", kGoodConfiguration);
                       std::filesystem::permissions("KRB11.CNF", std::filesystem::perms::none);
                     },
                     "Access denied", "KRB11.CNF: Permission denied"});
  host.SetHasKeyboard(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both spellings have to go, because the name is matched in any case and a file left from the
    // previous case would be read instead.
    std::filesystem::remove_all("KRB11.CNF");
    std::filesystem::remove_all("krb11.cnf");
    c.make();
    // Without a keyboard the error window stays open, so windows and screen start afresh to keep
    // one case's text out of the next.
    state.windows = WindowStack{};
    state.screen = TextScreen{};
    const std::size_t before = host.Logged().size();
    EXPECT_FALSE(Read(ConfigurationMode::Batch));
    EXPECT_EQ(Cells(12, CentreColumn(c.screen) + 2, static_cast<int>(c.screen.size())), c.screen);
    EXPECT_EQ(std::vector<std::string>(host.Logged().begin() + static_cast<std::ptrdiff_t>(before), host.Logged().end()),
              std::vector<std::string>{c.logged});
  }
}

}  // namespace
}  // namespace catalox::testing
