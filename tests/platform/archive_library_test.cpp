#include "platform/archive_library.h"

#include <gtest/gtest.h>

#include <string>

namespace catalox {
namespace {

TEST(ArchiveLibrary, TheProgramsLoadHasEveryEntryPoint) {
  const ArchiveLibraryLoad& load = ProgramArchiveLibrary();
  ASSERT_TRUE(load.library) << load.error;
  EXPECT_EQ(load.error, "");
  EXPECT_EQ(&ProgramArchiveLibrary(), &load);  // loaded once
  // A reader made and freed through the entry points found.
  archive* reader = load.library->readNew();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(load.library->formatZip(reader), ARCHIVE_OK);
  EXPECT_EQ(load.library->readFree(reader), ARCHIVE_OK);
}

TEST(ArchiveLibrary, AMissingFileOrEntryPointGivesTheLoadersReason) {
  const struct {
    const char* file;
    const char* reason;  // a part of the error
  } cases[] = {
      {"libcatalox-missing.so.0", "libcatalox-missing.so.0: cannot open shared object file"},
      {"libm.so.6", "undefined symbol: archive_read_new"},  // a library, but not libarchive
  };
  for (const auto& c : cases) {
    const ArchiveLibraryLoad load = LoadArchiveLibrary(c.file);
    EXPECT_FALSE(load.library) << c.file;
    EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
  }
}

}  // namespace
}  // namespace catalox
