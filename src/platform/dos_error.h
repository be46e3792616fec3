// The one error value of a failed file routine: its DOS error number, the system's errno
// behind it and the file it concerns. It is made where the system call failed, passed up as
// a returned value (Expected), and turned into words only where it is shown: the screen's
// DOS text (Text) or the system's reason for the sysop's log (Reason).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace catalox {

// The DOS error numbers and their texts.
enum class DosCode : int {
  OutOfMemory = 7,
  OutOfStringSpace = 14,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNumber = 52,
  FileNotFound = 53,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  BadFilename = 64,
  DirectoryFull = 67,
  DeviceUnavailable = 68,
  WriteProtectViolation = 70,
  DriveNotReady = 71,
  DiskMediaError = 72,
  NetworkNotInstalled = 73,
  RenameAcrossDisks = 74,
  AccessDenied = 75,
  PathNotFound = 76,
  InvalidDriveName = 77,
  TooManyHandles = 78,
  BadFatImage = 79,
  InvalidTimeData = 80,
  InvalidDateData = 81,
  InvalidParameter = 82,
  BufferTooSmall = 83,
  CurrentDirectoryRenamed = 84,
  LockingConflict = 85,
  SharingConflict = 86,
  ReadOnlyConflict = 87,
  InsufficientElements = 100,
};

struct DosError {
  DosError() = default;
  explicit DosError(DosCode code, int systemErrno = 0, std::string path = {})
      : code(code), systemErrno(systemErrno), path(std::move(path)) {}

  DosCode code = DosCode::FileNotFound;
  int systemErrno = 0;  // the errno of the failed call; 0 when the condition is the program's own
  std::string path;     // the file it concerns, where a caller names it
  // The program's own words for a condition of its own that the log names more exactly than
  // the DOS text does ("Not a regular file"); empty for the others.
  std::string_view ownReason{};

  // The DOS text of the number: "File not found", "Access denied" ...; a number that is not
  // in the table (and any from 128 up) gives "Undefined error".
  std::string Text() const;
  // The system's own words for the sysop's log: "No such file or directory", "Is a
  // directory", "Permission denied"; the program's own reason, else the DOS text, when no
  // errno lies behind it.
  std::string Reason() const;
};

// A result or the error that kept it from being made. A caller tests it (true when it holds
// the result) before it takes the result or the error.
template <class T = void, class E = DosError>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const E& Error() const { return std::get<1>(state_); }
  // The result, or `other` when there is none.
  T value_or(T other) const& { return *this ? **this : std::move(other); }
  T value_or(T other) && { return *this ? std::move(**this) : std::move(other); }

 private:
  std::variant<T, E> state_;
};

// Success, or the error: for a routine that makes nothing but can fail.
template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  Expected(E error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const E& Error() const { return *error_; }

 private:
  std::optional<E> error_;
};

// The error of a failed system call from its errno, for the file at `path`: the DOS number
// (ENOENT and ENOTDIR 76 "Path not found", EACCES and EISDIR 75 "Access denied", ENOSPC 61,
// EROFS 70, EMFILE 78, anything not in the table 57 "Device I/O error") and the errno kept for
// the log. Made only where the call failed: in the platform's routines and the line reader.
DosError ErrorFromErrno(int errnoValue, std::string path = {});

// A name that is a device, a pipe or a socket where a regular file is wanted: 75 "Access
// denied" on the screen, "Not a regular file" in the log.
DosError NotARegularFile(std::string path);

}  // namespace catalox
