// The seven listings of /L/D/N/S for small hand-made master lists, byte for byte against
// expected files that were checked line by line, written as files and in memory.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "output/writer_rig.h"

namespace catalox {
namespace {

// The new list, then the plain and the colour file of the subject bulletin and of the upload
// bulletins by date and by name.
const char* const kListings[] = {"MASTER.$$$",   "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD",
                                 "MASTBLTG.ULD", "MASTBLT.ULN", "MASTBLTG.ULN"};

using GoldenCase = std::tuple<const char*, bool>;  // the fixture, and whether on disk

class Golden : public testing::WriterTest, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  // Reads a file from the directory of the current fixture.
  std::string FixturePart(const std::string& name) const {
    return FixtureFile(std::string(std::get<0>(GetParam())) + "/" + name);
  }
};

TEST_P(Golden, BatchLettersLDNSWriteTheExpectedFiles) {
  // Storage is chosen before the list is read and the view is taken, so both start from the same
  // place.
  if (std::get<1>(GetParam())) UseDisk();
  ReadList(FixturePart("MASTER.LST"));
  WriterView view = View();
  const ListingInput input = Input();
  BatchLog log(screen, 10);
  // One reading feeds all four writers through the same view, input and log, so a writer that
  // disturbed them would spoil a later listing.
  EXPECT_TRUE(WriteNewListBatch(view, input, log).written);
  EXPECT_TRUE(WriteUploadBulletinsBatch(view, input, UploadOrder::ByDate, log).written);
  EXPECT_TRUE(WriteUploadBulletinsBatch(view, input, UploadOrder::ByName, log).written);
  EXPECT_TRUE(WriteSubjectBulletinsBatch(view, input, log).written);
  for (const char* name : kListings) {
    SCOPED_TRACE(name);
    const std::string written = ReadFile(name);
    EXPECT_EQ(written, FixturePart(std::string("expected/") + name));
    // Checked apart from the comparison, which an expected file holding a zero byte would also
    // pass.
    EXPECT_EQ(written.find('\0'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden,
                         ::testing::Combine(::testing::Values("board", "head-header", "loose-files"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // GoogleTest allows no dashes in a test name, so "head-header" becomes
                           // "headheaderOnDisk" or "headheaderInMemory".
                           std::string name = std::get<0>(info.param);
                           std::erase(name, '-');
                           return name + (std::get<1>(info.param) ? "OnDisk" : "InMemory");
                         });

}  // namespace
}  // namespace catalox
