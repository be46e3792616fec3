/*
 * Checks which description is taken from inside an archive. Each test writes files into a
 * temporary directory and compares what ArchiveDescription gives for their paths, where no value
 * means no description. The first test covers the choice among members and the cut at the limit,
 * the second covers input that cannot be read as an archive.
 */
#include "make_list/archive_description.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/archive_fixture.h"
#include "support/temp_dir.h"

namespace catalox::testing {
namespace {

TEST(ArchiveDescriptionTest, TakesFileIdDizElseDescSdiAtTheTopLevelInAnyCase) {
  struct Case {
    const char* label;
    ArchiveMembers members;
    ArchiveKind kind;
    std::optional<std::string> expected;
  };
  // Ten bytes over the limit, so that the last case shows the text cut to its first
  // kArchiveDescriptionLimit bytes rather than refused.
  const std::string big(kArchiveDescriptionLimit + 10, 'x');
  const Case cases[] = {
      {"diz", {{"README.TXT", "read me"}, {"FILE_ID.DIZ", "A tool\r\nfor DOS\r\n"}}, ArchiveKind::Zip,
       "A tool\r\nfor DOS\r\n"},
      {"diz in lower case", {{"file_id.diz", "lower"}}, ArchiveKind::Zip, "lower"},
      {"diz before sdi, whatever the order", {{"DESC.SDI", "sdi"}, {"FILE_ID.DIZ", "diz"}}, ArchiveKind::Zip, "diz"},
      {"sdi alone", {{"PROG.EXE", "MZ"}, {"desc.sdi", "sdi text"}}, ArchiveKind::Zip, "sdi text"},
      {"./ before the name", {{"./FILE_ID.DIZ", "dotted"}}, ArchiveKind::Zip, "dotted"},
      {"only in a folder", {{"DOCS/FILE_ID.DIZ", "deep"}}, ArchiveKind::Zip, std::nullopt},
      {"neither", {{"PROG.EXE", "MZ"}}, ArchiveKind::Zip, std::nullopt},
      {"7-zip", {{"FILE_ID.DIZ", "seven"}}, ArchiveKind::SevenZip, "seven"},
      {"cut at the limit", {{"FILE_ID.DIZ", big}}, ArchiveKind::Zip, big.substr(0, kArchiveDescriptionLimit)},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // Zip and 7-zip cases share this one name, so the kind of archive has to be told from the
    // bytes, not from the extension.
    const std::string path = dir.Path("A.ARC");
    ASSERT_TRUE(WriteArchive(path, c.members, c.kind)) << c.label;
    EXPECT_EQ(ArchiveDescription(path), c.expected) << c.label;
  }
}

TEST(ArchiveDescriptionTest, AFileThatIsNoArchiveOrIsDamagedHasNone) {
  TempDir dir;
  ASSERT_TRUE(WriteArchive(dir.Path("GOOD.ZIP"), {{"FILE_ID.DIZ", std::string(4000, 'd')}}));
  // The bytes of a good archive are read back so that CUT.ZIP can be made from their first 40.
  const std::string zip = dir.Read("GOOD.ZIP");
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"TEXT.ZIP", "FILE_ID.DIZ is named here, but this is plain text\r\n"},
      {"EMPTY.ZIP", ""},
      {"CUT.ZIP", zip.substr(0, 40)},
  };
  for (const auto& f : files) EXPECT_EQ(ArchiveDescription(dir.Write(f.name, f.bytes)), std::nullopt) << f.name;
  // A missing file gives the same empty answer as a damaged one, so a caller cannot tell the two
  // apart by the result.
  EXPECT_EQ(ArchiveDescription(dir.Path("MISSING.ZIP")), std::nullopt);
}

}  // namespace
}  // namespace catalox::testing
