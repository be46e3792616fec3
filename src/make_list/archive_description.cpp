#include "make_list/archive_description.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "model/text_layout.h"
#include "platform/kept_file.h"

namespace catalox {
namespace {

constexpr std::string_view kDizName = "FILE_ID.DIZ";
constexpr std::string_view kSdiName = "DESC.SDI";
constexpr std::size_t kBlockSize = 64 * 1024;

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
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
  const std::size_t got = ReadAt(source.file->Descriptor(), source.at, source.block.data(), source.block.size());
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
ArchiveReader OpenArchive(ArchiveFile& source) {
  ArchiveReader reader(archive_read_new());
  if (!reader) return reader;
  archive* a = reader.get();
  for (auto support : {archive_read_support_format_zip, archive_read_support_format_7zip,
                       archive_read_support_format_rar, archive_read_support_format_rar5,
                       archive_read_support_format_lha, archive_read_support_format_cab,
                       archive_read_support_format_tar, archive_read_support_format_iso9660,
                       archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
                       archive_read_support_filter_xz, archive_read_support_filter_lzma,
                       archive_read_support_filter_compress})
    support(a);
  archive_read_set_read_callback(a, ReadBlock);
  archive_read_set_seek_callback(a, SeekTo);
  archive_read_set_skip_callback(a, SkipOver);
  archive_read_set_callback_data(a, &source);
  if (archive_read_open1(a) != ARCHIVE_OK) reader.reset();
  return reader;
}

// The entry's name at the top level of the archive ("./" before it removed); empty for an
// entry in a folder.
std::string_view TopLevelName(archive_entry* entry) {
  const char* path = archive_entry_pathname(entry);
  std::string_view name = path != nullptr ? path : "";
  if (name.starts_with("./")) name.remove_prefix(2);
  return name.find('/') == std::string_view::npos ? name : std::string_view();
}

std::optional<std::string> EntryData(archive* a) {
  std::string data;
  char chunk[8192];
  while (data.size() < kArchiveDescriptionLimit) {
    const la_ssize_t got = archive_read_data(a, chunk, sizeof chunk);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  if (data.size() > kArchiveDescriptionLimit) data.resize(kArchiveDescriptionLimit);
  return data;
}

}  // namespace

std::optional<std::string> ArchiveDescription(const std::string& path) {
  Expected<std::shared_ptr<const KeptFile>> file = KeptFile::Open(path);
  if (!file) return std::nullopt;
  ArchiveFile source{std::move(*file)};
  const ArchiveReader reader = OpenArchive(source);
  if (!reader) return std::nullopt;
  archive* a = reader.get();
  std::optional<std::string> sdi;
  archive_entry* entry = nullptr;
  for (int status = archive_read_next_header(a, &entry); status == ARCHIVE_OK || status == ARCHIVE_WARN;
       status = archive_read_next_header(a, &entry)) {
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    const std::string_view name = TopLevelName(entry);
    if (EqualFold(name, kDizName)) {
      if (std::optional<std::string> diz = EntryData(a)) return diz;
    } else if (!sdi && EqualFold(name, kSdiName)) {
      sdi = EntryData(a);
    }
  }
  return sdi;
}

}  // namespace catalox
