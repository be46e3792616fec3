// The seven listings of /L/D/N/S for small hand-made master lists, byte for byte against
// expected files that were checked line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "output/writer_rig.h"

namespace catalox {
namespace {

const char* const kListings[] = {"MASTER.$$$",   "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD",
                                 "MASTBLTG.ULD", "MASTBLT.ULN", "MASTBLTG.ULN"};

class Golden : public testing::WriterTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::filesystem::path Fixture() const {
    return std::filesystem::path(CATALOX_SOURCE_DIR) / "tests/output/fixtures" / GetParam();
  }
};

TEST_P(Golden, BatchLettersLDNSWriteTheExpectedFiles) {
  ReadList(ReadFile((Fixture() / "MASTER.LST").string()));
  WriterContext context = Context();
  int row = 10;
  EXPECT_TRUE(WriteNewListBatch(context, row).written);
  EXPECT_TRUE(WriteUploadBulletinsBatch(context, UploadOrder::ByDate, row).written);
  EXPECT_TRUE(WriteUploadBulletinsBatch(context, UploadOrder::ByName, row).written);
  EXPECT_TRUE(WriteSubjectBulletinsBatch(context, row).written);
  for (const char* name : kListings) {
    SCOPED_TRACE(name);
    const std::string written = ReadFile(name);
    EXPECT_EQ(written, ReadFile((Fixture() / "expected" / name).string()));
    EXPECT_EQ(written.find('\0'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, ::testing::Values("board", "head-header", "loose-files"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace catalox
