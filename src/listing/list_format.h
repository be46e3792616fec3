// The master list's line format as ClassifyLine reads it: the numbers that the reading, the
// check, the fix, the made list and the new list share, and the totals line written in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {
namespace list_format {

// The first eight lines head the list: the new list does not copy them, and takes its title
// from the sixth.
inline constexpr std::int64_t kHeadLines = 8;
inline constexpr std::int64_t kTitleLine = 6;

// A line of 2 to 33 characters is a subject header. A longer one may be a continuation or a
// totals line; a file line has at least 35.
inline constexpr std::size_t kShortestHeader = 2;
inline constexpr std::size_t kLongestHeader = 33;
inline constexpr std::size_t kShortestLongLine = kLongestHeader + 1;
inline constexpr std::size_t kShortestFileLine = 35;

// A file line: the name in columns 1-12 (its "." within 1-9), the size right-aligned in
// 13-21, the date in 24-31, the description from column 33. A continuation line leaves the
// name's columns blank.
inline constexpr std::size_t kNameWidth = 12;
inline constexpr std::size_t kSizeWidth = 9;
inline constexpr std::size_t kDescriptionColumn = 33;
// The largest size the size columns hold.
inline constexpr std::int64_t kLargestSize = 999'999'999;

// A totals line: "Files," within its columns 1-14, " Bytes In Database" at its end.
inline constexpr std::string_view kTotalsFilesWord = "Files,";
inline constexpr std::string_view kTotalsEnd = " Bytes In Database";

}  // namespace list_format

// "N Files, B Bytes In Database", the count right-aligned in seven columns (a longer one as
// it is): "Files," stays within columns 1-14 and the line has 34 characters or more, so that
// even a small board's totals never read as a subject header.
std::string TotalsLineText(std::int64_t files, std::int64_t bytes);

}  // namespace catalox
