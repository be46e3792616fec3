// The recent-uploads bulletins: both orders, old uploads of day 0 and before, more uploads
// than the first table holds, and both presentations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/listing_file.h"
#include "output/upload_bulletins.h"
#include "output/writer_rig.h"
#include "model/screen_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using testing::FileLine;

// Builds an entry line of 1000 bytes for the name. The totals checked below follow from that size:
// 6 uploads give 6,000 bytes and 350 give 350,000.
std::string Line(const std::string& name, const std::string& date) {
  return FileLine(name, "1000", date, "Upload " + name);
}

// Fixture that puts uploads straight into the tables, so a test can choose day numbers, such as 0
// or -3, apart from the date text. Batch then writes both presentations of one order, and Listed
// reads the names back from either file.
class UploadBulletins : public testing::WriterTest {
 protected:
  // Enters an upload as the reader does, with the day number given.
  void AddUpload(const std::string& name, std::int32_t day) {
    // The count is also the index of the next free entry. Nothing here enlarges the table, so a
    // test must stay within the entries it already has.
    UploadEntry& entry = tables.uploads[static_cast<std::size_t>(tables.totals.uploadCount++)];
    // The date text is the same for every upload added here, so an order by date can come only
    // from dayNumber.
    entry.line = FixedWidth(Line(name, "01/01/95"), kUploadLineWidth);
    // The key is the start of the line, where the name stands, in the case it was given; the
    // byte-order test relies on that.
    entry.nameKey = FixedWidth(entry.line.substr(0, kNameKeyWidth), kNameKeyWidth);
    entry.dayNumber = day;
  }

  WriteOutcome Batch(UploadOrder order) {
    // The writer takes the view by non-const reference, so it needs a named object rather than the
    // temporary that View returns.
    WriterView view = View();
    const ListingInput input = Input();
    BatchLog log(screen, 10);
    return WriteUploadBulletinsBatch(view, input, order, log);
  }

  // The names of the entry lines of a bulletin, in order.
  std::vector<std::string> Listed(const std::string& file) const {
    // A listing that is not there reads as empty text, so Listed gives no names for it.
    const std::vector<std::string> lines = Lines(ReadFile(file));
    const bool colour = file.find("BLTG") != std::string::npos;
    std::vector<std::string> names;
    // Skips the heading, 11 lines in the plain bulletin and 10 in the colour one, and leaves off
    // the last 3 or 2 lines. A plain file of 20 lines gives entries 11 to 16, six names. Adding 3
    // to n, rather than subtracting it from the unsigned size, keeps a short file from wrapping
    // round.
    for (std::size_t n = colour ? 10 : 11; n + 3 < lines.size() + (colour ? 1 : 0); ++n)
      names.push_back(std::string(TrimRightBlanks(testing::WithoutSequences(lines[n]).substr(0, 12))));
    return names;
  }
};

TEST_F(UploadBulletins, ByDateListsNewestFirstAndTheUploadsOfADayByName) {
  // Entered out of name order, so that keeping the order of entry would fail.
  for (const char* name : {"C.ZIP", "A.ZIP", "B.ZIP"}) AddUpload(name, 5000);
  AddUpload("Z.ZIP", 5001);
  AddUpload("Y.ZIP", 4000);
  ASSERT_TRUE(Batch(UploadOrder::ByDate).written);
  const std::vector<std::string> expected = {"Z.ZIP", "A.ZIP", "B.ZIP", "C.ZIP", "Y.ZIP"};
  EXPECT_EQ(Listed("MASTBLT.ULD"), expected);
  EXPECT_EQ(Listed("MASTBLTG.ULD"), expected);
}

TEST_F(UploadBulletins, ByNameListsTheNameKeysInByteOrder) {
  for (const char* name : {"b.zip", "Z.ZIP", "A.ZIP", "_X.ZIP", "0.ZIP"}) AddUpload(name, 5000);
  ASSERT_TRUE(Batch(UploadOrder::ByName).written);
  // The order of the first bytes: '0' is 0x30, 'A' 0x41, 'Z' 0x5A, '_' 0x5F and 'b' 0x62, so a
  // lower-case name follows every upper-case one.
  const std::vector<std::string> expected = {"0.ZIP", "A.ZIP", "Z.ZIP", "_X.ZIP", "b.zip"};
  EXPECT_EQ(Listed("MASTBLT.ULN"), expected);
  EXPECT_EQ(Listed("MASTBLTG.ULN"), expected);
}

// Uploads of day 0 and before sort behind the empty entries of the table; they are moved up
// in front of them, so that both orders list every upload once.
TEST_F(UploadBulletins, UploadsOfDayZeroAndBeforeStayInBothOrdersAfterOneAnother) {
  AddUpload("OLD0.ZIP", 0);
  AddUpload("NEWER.ZIP", 5000);
  AddUpload("NEG3.ZIP", -3);
  AddUpload("AOLD.ZIP", 0);
  AddUpload("NEWEST.ZIP", 5100);
  AddUpload("NEG1.ZIP", -1);
  ASSERT_TRUE(Batch(UploadOrder::ByDate).written);
  // Descending days 5100, 5000, 0, 0, -1, -3; the two uploads of day 0 fall back to name order.
  const std::vector<std::string> byDate = {"NEWEST.ZIP", "NEWER.ZIP", "AOLD.ZIP",
                                           "OLD0.ZIP",   "NEG1.ZIP",  "NEG3.ZIP"};
  EXPECT_EQ(Listed("MASTBLT.ULD"), byDate);
  EXPECT_EQ(Listed("MASTBLTG.ULD"), byDate);
  ASSERT_TRUE(Batch(UploadOrder::ByName).written);
  const std::vector<std::string> byName = {"AOLD.ZIP",  "NEG1.ZIP", "NEG3.ZIP",
                                           "NEWER.ZIP", "NEWEST.ZIP", "OLD0.ZIP"};
  EXPECT_EQ(Listed("MASTBLT.ULN"), byName);
  EXPECT_EQ(Listed("MASTBLTG.ULN"), byName);
  EXPECT_NE(ReadFile("MASTBLT.ULN").find("    6 Total Files,  Using       6,000 Bytes"),
            std::string::npos);
}

TEST_F(UploadBulletins, MoreUploadsThanTheFirstTableHoldsAreAllListed) {
  std::vector<std::string> lines = {"Many"};
  std::vector<std::string> byName;
  for (int n = 0; n < 350; ++n) {
    char name[16];
    // 11 and 350 have no common factor, so the remainders run through 0 to 349 once each: 0, 11,
    // 22 and so on, with n = 32 giving 352 % 350 = 2.
    std::snprintf(name, sizeof name, "F%03d.ZIP", (n * 11) % 350);  // each once, not in name order
    lines.push_back(Line(name, n % 2 ? "06/29/95" : "06/30/95"));
    byName.push_back(name);
  }
  lines.push_back("");
  // Goes through the real reader instead of AddUpload, so the table has to grow as it would in a
  // run. Both dates lie inside the 30 days of the fixture's settings, so all 350 lines count as
  // uploads.
  ReadList(testing::CrLfFile(lines));
  ASSERT_EQ(tables.totals.uploadCount, 350);

  ASSERT_TRUE(Batch(UploadOrder::ByName).written);
  std::sort(byName.begin(), byName.end());
  EXPECT_EQ(Listed("MASTBLT.ULN"), byName);
  EXPECT_NE(ReadFile("MASTBLT.ULN").find("  350 Total Files,  Using     350,000 Bytes"),
            std::string::npos);

  ASSERT_TRUE(Batch(UploadOrder::ByDate).written);
  const std::vector<std::string> byDate = Listed("MASTBLTG.ULD");
  ASSERT_EQ(byDate.size(), 350u);
  const std::string bulletin = ReadFile("MASTBLT.ULD");
  // The 175 uploads of 06/30 come first, each day in name order.
  for (std::size_t n = 1; n < byDate.size(); ++n) {
    // False only for n = 175, where entry 174 is the last of the newer day and entry 175 the first
    // of the older one; names may fall back there.
    const bool sameDay = (n < 175) == (n - 1 < 175);
    if (sameDay) {
      EXPECT_LT(byDate[n - 1], byDate[n]);
    }
  }
  // The names came from the colour bulletin and are looked up in the plain one, so this also shows
  // that both change day at the same place.
  EXPECT_NE(bulletin.find(Line(byDate[174], "06/30/95") + "\r\n" + Line(byDate[175], "06/29/95")),
            std::string::npos);
}

TEST_F(UploadBulletins, AnEmptyEntryAmongTheCountedOnesIsNeverListed) {
  AddUpload("B.ZIP", 5000);
  AddUpload("A.ZIP", 5000);
  tables.totals.uploadCount = 3;  // one more than the table holds
  ASSERT_TRUE(Batch(UploadOrder::ByName).written);
  EXPECT_EQ(Listed("MASTBLT.ULN"), (std::vector<std::string>{"A.ZIP", "B.ZIP"}));
  const std::string colour = ReadFile("MASTBLTG.ULN");
  EXPECT_EQ(colour.find('\0'), std::string::npos);
  // The total is 2, the entries listed, and not the 3 of uploadCount.
  EXPECT_NE(colour.find("    2\x1b[1;36m Total Files, Using "), std::string::npos);
}

TEST_F(UploadBulletins, AStopBeforeTheEndWritesNothing) {
  UseDisk();
  for (const char* name : {"A.ZIP", "B.ZIP"}) AddUpload(name, 5000);
  MakeFile("MASTBLT.ULD", "previous");
  // The stop is already pending when the batch starts.
  host.RequestStop();
  const WriteOutcome outcome = Batch(UploadOrder::ByDate);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, kStoppedText);
  EXPECT_EQ(ReadFile("MASTBLT.ULD"), "previous");
  // The directory holds just the earlier bulletin: no colour listing and no temporary file is left
  // behind.
  EXPECT_EQ(NamesIn(), std::vector<std::string>{"MASTBLT.ULD"});
}

}  // namespace
}  // namespace catalox
