#include "platform/dos_error.h"

#include <cerrno>
#include <cstring>

namespace catalox {
namespace {

std::string_view CodeText(DosCode code) {
  switch (code) {
    case DosCode::OutOfMemory: return "Out of memory";
    case DosCode::OutOfStringSpace: return "Out of string space";
    case DosCode::DeviceFault: return "Device fault";
    case DosCode::OutOfPaper: return "Out of paper";
    case DosCode::BadFileNumber: return "Bad file number";
    case DosCode::FileNotFound: return "File not found";
    case DosCode::DeviceIoError: return "Device I/O error";
    case DosCode::FileAlreadyExists: return "File already exists";
    case DosCode::DiskFull: return "Disk is full";
    case DosCode::InputPastEnd: return "Input past end";
    case DosCode::BadFilename: return "Bad filename";
    case DosCode::DirectoryFull: return "Directory is full";
    case DosCode::DeviceUnavailable: return "Device unavailable";
    case DosCode::WriteProtectViolation: return "Write protect violation";
    case DosCode::DriveNotReady: return "Drive not ready";
    case DosCode::DiskMediaError: return "Disk media error";
    case DosCode::NetworkNotInstalled: return "Network not installed";
    case DosCode::RenameAcrossDisks: return "Rename across disks";
    case DosCode::AccessDenied: return "Access denied";
    case DosCode::PathNotFound: return "Path not found";
    case DosCode::InvalidDriveName: return "Invalid drive name";
    case DosCode::TooManyHandles: return "Too many handles";
    case DosCode::BadFatImage: return "Bad FAT image";
    case DosCode::InvalidTimeData: return "Invalid time data";
    case DosCode::InvalidDateData: return "Invalid date data";
    case DosCode::InvalidParameter: return "Invalid parameter";
    case DosCode::BufferTooSmall: return "Buffer too small";
    case DosCode::CurrentDirectoryRenamed: return "Current directory renamed";
    case DosCode::LockingConflict: return "Locking conflict";
    case DosCode::SharingConflict: return "Sharing conflict";
    case DosCode::ReadOnlyConflict: return "Read-only conflict";
    case DosCode::InsufficientElements: return "Insufficient number of elements";
  }
  return "Undefined error";
}

DosCode CodeFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return DosCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return DosCode::AccessDenied;
    case ENAMETOOLONG:
    case EINVAL: return DosCode::BadFilename;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosCode::DiskFull;
    case EROFS: return DosCode::WriteProtectViolation;
    case EMFILE:
    case ENFILE: return DosCode::TooManyHandles;
    case EEXIST: return DosCode::FileAlreadyExists;
    case EBUSY:
    case ETXTBSY: return DosCode::SharingConflict;
    case EAGAIN:
    case ENOLCK: return DosCode::LockingConflict;
    case ENOMEM: return DosCode::OutOfMemory;
    case EBADF: return DosCode::BadFileNumber;
    case EXDEV: return DosCode::RenameAcrossDisks;
    case ENXIO:
    case ENODEV: return DosCode::DeviceUnavailable;
    default: return DosCode::DeviceIoError;
  }
}

}  // namespace

std::string DosError::Text() const { return std::string(CodeText(code)); }

std::string DosError::Reason() const {
  if (systemErrno != 0) return std::strerror(systemErrno);
  if (!ownReason.empty()) return std::string(ownReason);
  return Text();
}

DosError ErrorFromErrno(int errnoValue, std::string path) {
  return DosError(CodeFromErrno(errnoValue), errnoValue, std::move(path));
}

DosError NotARegularFile(std::string path) {
  DosError error(DosCode::AccessDenied, 0, std::move(path));
  error.ownReason = "Not a regular file";
  return error;
}

}  // namespace catalox
