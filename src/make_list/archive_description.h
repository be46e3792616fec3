// The description that an archive carries for itself, read with libarchive (loaded when the
// first archive is read): FILE_ID.DIZ, the convention of BBS uploads, or else DESC.SDI.
#pragma once

#include <optional>
#include <string>

namespace catalox {

// The most of a description read from an archive; a longer one is cut there.
inline constexpr std::size_t kArchiveDescriptionLimit = 64 * 1024;

// The bytes of the archive's FILE_ID.DIZ, else of its DESC.SDI (names in any case, at the top
// level of the archive). Nothing when the file is no archive that libarchive can read (ZIP,
// 7-Zip, RAR, LZH, CAB, tar, ISO 9660, compressed or not), when it holds neither file, or
// when the file's data cannot be read; nothing either when libarchive cannot be loaded.
std::optional<std::string> ArchiveDescription(const std::string& path);

// Why no archive can be read: the reason libarchive cannot be loaded (the first call loads
// it); empty when it is loaded.
const std::string& ArchivesUnreadable();

}  // namespace catalox
