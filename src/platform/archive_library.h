// libarchive, loaded when it is first needed instead of with the program: only the making of
// a list reads archives, and the library with the libraries it loads in turn (ICU, libxml2,
// the compressors) would slow the start of every other run and add to its memory.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <optional>
#include <string>

namespace catalox {

// The file the program loads: the name libarchive 3 is installed under (Debian: libarchive13).
inline constexpr const char* kArchiveLibraryFile = "libarchive.so.13";

// The entry points of libarchive that reading an archive's own description uses.
struct ArchiveLibrary {
  decltype(&archive_read_new) readNew;
  decltype(&archive_read_free) readFree;
  decltype(&archive_read_support_format_zip) formatZip;
  decltype(&archive_read_support_format_7zip) format7zip;
  decltype(&archive_read_support_format_rar) formatRar;
  decltype(&archive_read_support_format_rar5) formatRar5;
  decltype(&archive_read_support_format_lha) formatLha;
  decltype(&archive_read_support_format_cab) formatCab;
  decltype(&archive_read_support_format_tar) formatTar;
  decltype(&archive_read_support_format_iso9660) formatIso9660;
  decltype(&archive_read_support_filter_gzip) filterGzip;
  decltype(&archive_read_support_filter_bzip2) filterBzip2;
  decltype(&archive_read_support_filter_xz) filterXz;
  decltype(&archive_read_support_filter_lzma) filterLzma;
  decltype(&archive_read_support_filter_compress) filterCompress;
  decltype(&archive_read_set_read_callback) setReadCallback;
  decltype(&archive_read_set_seek_callback) setSeekCallback;
  decltype(&archive_read_set_skip_callback) setSkipCallback;
  decltype(&archive_read_set_callback_data) setCallbackData;
  decltype(&archive_read_open1) open1;
  decltype(&archive_read_next_header) nextHeader;
  decltype(&archive_read_data) readData;
  decltype(&archive_entry_pathname) entryPathname;
  decltype(&archive_entry_filetype) entryFiletype;
};

struct ArchiveLibraryLoad {
  std::optional<ArchiveLibrary> library;  // none when the file or an entry point is missing
  std::string error;                      // then the loader's reason, naming the file
};

// Loads the library file (found as the system finds libraries) and looks up every entry
// point. A library once loaded stays loaded.
ArchiveLibraryLoad LoadArchiveLibrary(const char* file);

// libarchive as the program uses it: loaded from kArchiveLibraryFile by the first call, on
// whatever thread; every call gives that same load.
const ArchiveLibraryLoad& ProgramArchiveLibrary();

}  // namespace catalox
