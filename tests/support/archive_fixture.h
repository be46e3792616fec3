// Archives made by the tests with libarchive's writer, so that no archive file is kept in the
// source tree. Only tests that link libarchive (through the made-list layer) include this.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <utility>
#include <vector>

namespace catalox::testing {

using ArchiveMembers = std::vector<std::pair<std::string, std::string>>;  // path, bytes

enum class ArchiveKind { Zip, SevenZip };

// Writes the members, in order, to a ZIP (or 7-Zip) file at path; false when libarchive refuses.
inline bool WriteArchive(const std::string& path, const ArchiveMembers& members,
                         ArchiveKind kind = ArchiveKind::Zip) {
  archive* a = archive_write_new();
  const int format = kind == ArchiveKind::Zip ? archive_write_set_format_zip(a) : archive_write_set_format_7zip(a);
  bool ok = format == ARCHIVE_OK && archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (const auto& [name, bytes] : members) {
    if (!ok) break;
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    ok = archive_write_header(a, entry) == ARCHIVE_OK &&
         archive_write_data(a, bytes.data(), bytes.size()) == static_cast<la_ssize_t>(bytes.size());
    archive_entry_free(entry);
  }
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

}  // namespace catalox::testing
