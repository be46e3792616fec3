#include "make_list/archive_description.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "model/text_layout.h"
#include "platform/archive_library.h"
#include "platform/kept_file.h"

namespace catalox {
namespace {

constexpr std::string_view kDizName = "FILE_ID.DIZ";
constexpr std::string_view kSdiName = "DESC.SDI";
constexpr std::size_t kBlockSize = 64 * 1024;

struct ArchiveCloser {
  decltype(&archive_read_free) readFree;
  void operator()(archive* a) const { readFree(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveCloser>;

// The archive's file, which libarchive reads through the callbacks below: the program's
// reads of the disk are the platform's.
struct ArchiveFile {
  std::shared_ptr<const KeptFile> file;
  std::uint64_t at = 0;  // where the next read starts
  std::vector<char> block = std::vector<char>(kBlockSize);
};

la_ssize_t ReadBlock(archive*, void* data, const void** buffer) {
  auto& source = *static_cast<ArchiveFile*>(data);
  const std::size_t got = source.file->ReadAt(source.at, source.block.data(), source.block.size());
  source.at += got;
  *buffer = source.block.data();
  return static_cast<la_ssize_t>(got);
}

la_int64_t SeekTo(archive*, void* data, la_int64_t offset, int whence) {
  auto& source = *static_cast<ArchiveFile*>(data);
  const auto size = static_cast<la_int64_t>(source.file->Size());
  const la_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<la_int64_t>(source.at) : size;
  if (offset < -base) return ARCHIVE_FATAL;
  source.at = static_cast<std::uint64_t>(base + offset);
  return base + offset;
}

la_int64_t SkipOver(archive* a, void* data, la_int64_t request) {
  const auto& source = *static_cast<ArchiveFile*>(data);
  const auto at = static_cast<la_int64_t>(source.at);
  const la_int64_t to = std::min(at + request, static_cast<la_int64_t>(source.file->Size()));
  return SeekTo(a, data, to, SEEK_SET) - at;
}

// A reader of the archive formats that BBS files come in. Formats that would read other files
// from the disk (mtree) or take any file as an archive (raw) are not among them, nor filters
// that run a program of their own.
ArchiveReader OpenArchive(const ArchiveLibrary& lib, ArchiveFile& source) {
  ArchiveReader reader(lib.readNew(), ArchiveCloser{lib.readFree});
  if (!reader) return reader;
  archive* a = reader.get();
  for (auto support : {lib.formatZip, lib.format7zip, lib.formatRar, lib.formatRar5, lib.formatLha, lib.formatCab,
                       lib.formatTar, lib.formatIso9660, lib.filterGzip, lib.filterBzip2, lib.filterXz,
                       lib.filterLzma, lib.filterCompress})
    support(a);
  lib.setReadCallback(a, ReadBlock);
  lib.setSeekCallback(a, SeekTo);
  lib.setSkipCallback(a, SkipOver);
  lib.setCallbackData(a, &source);
  if (lib.open1(a) != ARCHIVE_OK) reader.reset();
  return reader;
}

// The entry's name at the top level of the archive ("./" before it removed); empty for an
// entry in a folder.
std::string_view TopLevelName(const ArchiveLibrary& lib, archive_entry* entry) {
  const char* path = lib.entryPathname(entry);
  std::string_view name = path != nullptr ? path : "";
  if (name.starts_with("./")) name.remove_prefix(2);
  return name.find('/') == std::string_view::npos ? name : std::string_view();
}

std::optional<std::string> EntryData(const ArchiveLibrary& lib, archive* a) {
  std::string data;
  char chunk[8192];
  while (data.size() < kArchiveDescriptionLimit) {
    const la_ssize_t got = lib.readData(a, chunk, sizeof chunk);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  if (data.size() > kArchiveDescriptionLimit) data.resize(kArchiveDescriptionLimit);
  return data;
}

}  // namespace

const std::string& ArchivesUnreadable() { return ProgramArchiveLibrary().error; }

std::optional<std::string> ArchiveDescription(const std::string& path) {
  const std::optional<ArchiveLibrary>& library = ProgramArchiveLibrary().library;
  if (!library) return std::nullopt;
  const ArchiveLibrary& lib = *library;
  Expected<std::shared_ptr<const KeptFile>> file = KeptFile::Open(path);
  if (!file) return std::nullopt;
  ArchiveFile source{std::move(*file)};
  const ArchiveReader reader = OpenArchive(lib, source);
  if (!reader) return std::nullopt;
  archive* a = reader.get();
  std::optional<std::string> sdi;
  archive_entry* entry = nullptr;
  for (int status = lib.nextHeader(a, &entry); status == ARCHIVE_OK || status == ARCHIVE_WARN;
       status = lib.nextHeader(a, &entry)) {
    if (lib.entryFiletype(entry) != AE_IFREG) continue;
    const std::string_view name = TopLevelName(lib, entry);
    if (EqualFold(name, kDizName)) {
      if (std::optional<std::string> diz = EntryData(lib, a)) return diz;
    } else if (!sdi && EqualFold(name, kSdiName)) {
      sdi = EntryData(lib, a);
    }
  }
  return sdi;
}

}  // namespace catalox
