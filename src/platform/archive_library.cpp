/*
 * Opens the library at run time and fills a table of typed function pointers by name, through
 * which libarchive is then called. A load is all or nothing: `library` holds a complete table, or
 * it is empty and `error` has the reason. ProgramArchiveLibrary keeps the result of one load for
 * the whole run, a failure included.
 */
#include "platform/archive_library.h"

#include <dlfcn.h>

#include <cstring>

// The entry points are those of libarchive 3, whose file is kArchiveLibraryFile.
static_assert(ARCHIVE_VERSION_NUMBER >= 3000000 && ARCHIVE_VERSION_NUMBER < 4000000);

namespace catalox {
namespace {

// The loader's last error, or a plain text when it gives none.
std::string LoaderError(const char* fallback) {
  // dlerror clears the error as it reports it, so its answer is kept: a second call would give
  // null.
  const char* error = dlerror();
  return error != nullptr ? error : fallback;
}

// Looks up an entry point by its name into `to`; false, with the reason, when it is missing.
template <class Function>
bool Resolve(void* handle, const char* name, Function& to, std::string& error) {
  // Drops an error left by an earlier call, so that the text read below belongs to this lookup.
  dlerror();
  void* address = dlsym(handle, name);
  if (address == nullptr) {
    error = LoaderError(name);
    return false;
  }
  static_assert(sizeof to == sizeof address);
  std::memcpy(&to, &address, sizeof to);  // an object address as the function it is
  return true;
}

}  // namespace

ArchiveLibraryLoad LoadArchiveLibrary(const char* file) {
  ArchiveLibraryLoad load;
  // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
  // keeps the library's symbols from serving libraries loaded later.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    load.error = LoaderError(file);
    return load;
  }
  ArchiveLibrary a{};
  std::string& e = load.error;
  // The chain stops at the first missing entry point, so the error text is about that one and no
  // later lookup overwrites it.
  const bool resolved =
      Resolve(handle, "archive_read_new", a.readNew, e) && Resolve(handle, "archive_read_free", a.readFree, e) &&
      Resolve(handle, "archive_read_support_format_zip", a.formatZip, e) &&
      Resolve(handle, "archive_read_support_format_7zip", a.format7zip, e) &&
      Resolve(handle, "archive_read_support_format_rar", a.formatRar, e) &&
      Resolve(handle, "archive_read_support_format_rar5", a.formatRar5, e) &&
      Resolve(handle, "archive_read_support_format_lha", a.formatLha, e) &&
      Resolve(handle, "archive_read_support_format_cab", a.formatCab, e) &&
      Resolve(handle, "archive_read_support_format_tar", a.formatTar, e) &&
      Resolve(handle, "archive_read_support_format_iso9660", a.formatIso9660, e) &&
      Resolve(handle, "archive_read_support_filter_gzip", a.filterGzip, e) &&
      Resolve(handle, "archive_read_support_filter_bzip2", a.filterBzip2, e) &&
      Resolve(handle, "archive_read_support_filter_xz", a.filterXz, e) &&
      Resolve(handle, "archive_read_support_filter_lzma", a.filterLzma, e) &&
      Resolve(handle, "archive_read_support_filter_compress", a.filterCompress, e) &&
      Resolve(handle, "archive_read_set_read_callback", a.setReadCallback, e) &&
      Resolve(handle, "archive_read_set_seek_callback", a.setSeekCallback, e) &&
      Resolve(handle, "archive_read_set_skip_callback", a.setSkipCallback, e) &&
      Resolve(handle, "archive_read_set_callback_data", a.setCallbackData, e) &&
      Resolve(handle, "archive_read_open1", a.open1, e) &&
      Resolve(handle, "archive_read_next_header", a.nextHeader, e) &&
      Resolve(handle, "archive_read_data", a.readData, e) &&
      Resolve(handle, "archive_entry_pathname", a.entryPathname, e) &&
      Resolve(handle, "archive_entry_filetype", a.entryFiletype, e);
  if (!resolved) {
    dlclose(handle);
    return load;
  }
  // The handle is deliberately left open: the pointers in the table are valid only while the
  // library stays loaded.
  load.library = a;
  return load;
}

const ArchiveLibraryLoad& ProgramArchiveLibrary() {
  // The language runs this initialisation once, with other threads waiting for it; a failed load
  // is not tried again.
  static const ArchiveLibraryLoad load = LoadArchiveLibrary(kArchiveLibraryFile);
  return load;
}

}  // namespace catalox
