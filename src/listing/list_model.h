// The master list model: line classes, the subject and recent-uploads tables, the totals
// of a pass, and the settings that head every listing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "listing/list_format.h"
#include "model/settings.h"
#include "platform/kept_file.h"

namespace catalox {

enum class LineClass : int {
  OtherLine = 0,
  OnlineFile = 1,
  OfflineFile = 2,
  BlankLine = 3,
  SubjectHeader = 4,
  ContinuationLine = 5,
  TotalsLine = 6,
};

// Field widths of the table records.
inline constexpr std::size_t kTitleWidth = 42;
inline constexpr std::size_t kSummaryWidth = 36;
inline constexpr std::size_t kNameKeyWidth = 8;
inline constexpr std::size_t kUploadLineWidth = 80;

// Table sizes of a fresh run; the tables grow past them when a list needs more.
inline constexpr std::size_t kInitialSubjects = 250;
inline constexpr std::size_t kInitialUploads = 300;

// A subject as its reading leaves it: the header and the figures of its summaries, kept as
// numbers in the entry itself; the title and the summary texts are made from them when they
// are written (subject_summary.h). A created entry has number 0 and no stored summaries: its
// texts then hold code-0 characters, as the fields of a fresh table did.
struct SubjectEntry {
  std::int64_t onlineBytes = 0;  // the bytes of the on-line summary
  std::int32_t number = 0;       // from 1; 0 until a header sets the entry
  // The file counts of the two summaries. They are kept as numbers: the summaries show them
  // through "####,", which cannot hold 10,000 or more.
  std::int32_t onlineFiles = 0;
  std::int32_t offlineFiles = 0;
  bool summariesStored = false;  // a blank line closed the subject's files
  std::uint8_t headerSize = 0;
  std::array<char, list_format::kLongestHeader> header{};

  std::string_view Header() const { return {header.data(), headerSize}; }
};

struct UploadEntry {
  std::string nameKey = std::string(kNameKeyWidth, '\0');
  std::string line = std::string(kUploadLineWidth, '\0');
  std::int32_t dayNumber = 0;
};

struct ListTotals {
  std::int32_t subjectCount = 0;
  std::int32_t fileCount = 0;
  std::int32_t onlineCount = 0;
  std::int32_t offlineCount = 0;
  std::int64_t totalBytes = 0;
  std::int64_t databaseBytes = 0;
  std::int32_t uploadCount = 0;
};

// A place in the new list's body, at the start of a line of the master list: the totals of
// `subject` go in before it (a blank line that closes its files), or, with `skipped` > 0,
// its bytes are left out.
struct BodyMark {
  std::uint64_t offset = 0;
  std::uint64_t skipped = 0;
  std::int32_t subject = 0;
};

// How the new list copies the master list's body as it stands: where the body starts and
// ends, the marks in offset order, and whether every line it keeps is its text and CR LF in
// the file (when not, the writer reads the list line by line). A few numbers per subject.
struct NewListPlan {
  bool copyable = false;
  std::string title;            // the sixth line without its leading and trailing blanks
  std::uint64_t bodyStart = 0;  // where the ninth line starts
  std::uint64_t bodyEnd = 0;    // where the body's first totals line starts, or the end read
  bool endsAtTotals = false;    // the closing block follows the body
  std::uint64_t readEnd = 0;    // where reading it line by line stops: after that totals line
  std::vector<BodyMark> marks;
  std::uint64_t length = 0;              // of the list as read
  std::shared_ptr<const KeptFile> file;  // the list read, for a list on disk
};

// A place where a later reading may cut the list into pieces, each read as a list of its own
// (a subject header after a blank line, as the pass's own cuts), and the subject headers
// before it.
struct CutPlace {
  std::uint64_t offset = 0;
  std::int32_t headersBefore = 0;
};

// The shared tables. Entry n of the program's numbering (from 1) is element n - 1. The
// new list's plan, which only the new list follows, is kept beside them.
struct ListTables {
  std::vector<SubjectEntry> subjects = std::vector<SubjectEntry>(kInitialSubjects);
  std::vector<UploadEntry> uploads = std::vector<UploadEntry>(kInitialUploads);
  ListTotals totals{};
  std::vector<CutPlace> cutPlaces;  // in offset order, the first in each stretch of the list
};

}  // namespace catalox
