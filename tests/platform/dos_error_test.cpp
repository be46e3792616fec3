/*
 * Checks the two texts an error carries: Text, the fixed wording that belongs to its DOS number,
 * and Reason, the more exact cause for the log. Errors are built from a bare number, from an errno
 * value or by NotARegularFile, and the source decides whether the two texts differ.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace catalox {
namespace {

// Numbers without a text, negative ones included, must give the fallback instead of reading
// outside the table.
TEST(DosError, TextIsTheTableTextOrUndefinedError) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Undefined error"},   {99, "Undefined error"},   {200, "Undefined error"},
      {127, "Undefined error"}, {-1, "Undefined error"},   {7, "Out of memory"},
      {53, "File not found"},   {64, "Bad filename"},      {76, "Path not found"},
      {77, "Invalid drive name"}, {86, "Sharing conflict"}, {100, "Insufficient number of elements"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(DosError(static_cast<DosCode>(number)).Text(), text) << number;
}

// Several errno values share one number, so Reason is what still tells EACCES from EPERM. ENOENT
// alone maps to 76, path not found, and not to 53.
TEST(ErrorFromErrno, MapsFailuresToTheirDosNumbersAndKeepsTheSystemsReason) {
  const std::vector<std::pair<int, int>> cases = {
      {ENOENT, 76}, {ENOTDIR, 76}, {EACCES, 75},  {EPERM, 75},   {EISDIR, 75},
      {ENAMETOOLONG, 64}, {EIO, 57}, {ENOSPC, 61}, {EDQUOT, 61}, {EROFS, 70},   {EMFILE, 78},
      {ENFILE, 78},  {EEXIST, 58}, {EBUSY, 86},   {ETXTBSY, 86}, {EPROTO, 57},
  };
  for (const auto& [errnoValue, number] : cases) {
    const DosError error = ErrorFromErrno(errnoValue, "MASTER.LST");
    EXPECT_EQ(static_cast<int>(error.code), number) << errnoValue;
    EXPECT_EQ(error.Reason(), std::strerror(errnoValue)) << errnoValue;
    EXPECT_EQ(error.path, "MASTER.LST");
  }
  // Without an errno the log gives the program's own reason, else the screen's text.
  EXPECT_EQ(NotARegularFile("PIPE").Reason(), "Not a regular file");
  EXPECT_EQ(NotARegularFile("PIPE").Text(), "Access denied");
  EXPECT_EQ(DosError(DosCode::BadFilename).Reason(), "Bad filename");
}

}  // namespace
}  // namespace catalox
