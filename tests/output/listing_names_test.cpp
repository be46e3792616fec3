// The names of the listings, taken from the master list's name.
#include <gtest/gtest.h>

#include <string>

#include "output/listing_names.h"
#include "output/subject_bulletins.h"
#include "output/upload_bulletins.h"

namespace catalox {
namespace {

// A master list name and the names that follow from it. The new list keeps what comes before the
// first dot and adds ".$$$". Bulletins keep at most four characters of that part and add "BLT" and
// their ending, so "ALLFILES.TXT" gives "ALLF" and "ALLFBLT.SBJ".
struct NameCase {
  std::string list;
  std::string newList;
  std::string subjects;  // the plain subject bulletin
  std::string uploadsByName;
};

class ListingNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListingNames, FollowTheMasterListName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(NewListName(c.list), c.newList);
  EXPECT_EQ(SubjectBulletinNames(c.list).plain, c.subjects);
  EXPECT_EQ(UploadTexts(c.list, UploadOrder::ByName).names.plain, c.uploadsByName);
}

// Drive and directory count as part of the name: "D:\BBS\FILES.LST" keeps "D:\B" for its
// bulletins, and in "D:\BBS.V2\LIST" the first dot is the one in the directory. Without a dot the
// new list is just "$$$", while the bulletins still take the first four characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingNames,
    ::testing::Values(NameCase{"MASTER.LST", "MASTER.$$$", "MASTBLT.SBJ", "MASTBLT.ULN"},
                      NameCase{"ALLFILES.TXT", "ALLFILES.$$$", "ALLFBLT.SBJ", "ALLFBLT.ULN"},
                      NameCase{"ALL.LST", "ALL.$$$", "ALLBLT.SBJ", "ALLBLT.ULN"},
                      NameCase{"ABCD.LST", "ABCD.$$$", "ABCDBLT.SBJ", "ABCDBLT.ULN"},
                      NameCase{".LST", ".$$$", "BLT.SBJ", "BLT.ULN"},
                      NameCase{"MASTERLIST", "$$$", "MASTBLT.SBJ", "MASTBLT.ULN"},
                      NameCase{"D:\\BBS\\FILES.LST", "D:\\BBS\\FILES.$$$", "D:\\BBLT.SBJ", "D:\\BBLT.ULN"},
                      NameCase{"D:\\BBS.V2\\LIST", "D:\\BBS.$$$", "D:\\BBLT.SBJ", "D:\\BBLT.ULN"}));

// The colour file has a G after "BLT"; the order decides the ending, ULD or ULN, and the heading.
TEST(ListingNamesOfAnOrder, GiveBothFilesAndTheHeading) {
  const UploadOrderTexts byDate = UploadTexts("MASTER.LST", UploadOrder::ByDate);
  EXPECT_EQ(byDate.names.plain, "MASTBLT.ULD");
  EXPECT_EQ(byDate.names.colour, "MASTBLTG.ULD");
  EXPECT_EQ(byDate.heading, "(Sorted by Date)");
  const UploadOrderTexts byName = UploadTexts("MASTER.LST", UploadOrder::ByName);
  EXPECT_EQ(byName.names.colour, "MASTBLTG.ULN");
  EXPECT_EQ(byName.heading, "(Sorted by Name)");
  EXPECT_EQ(SubjectBulletinNames("MASTER.LST").colour, "MASTBLTG.SBJ");
}

}  // namespace
}  // namespace catalox
