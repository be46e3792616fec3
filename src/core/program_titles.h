// The program's titles on the screen: the interactive top bar's, the batch screen's, and the
// maker's notice that both runs show on row 2.
#pragma once

namespace catalox {

inline constexpr const char* kInteractiveTitle = " Catalox  v1.1";
inline constexpr const char* kBatchTitle = "Catalox  v1.0";
inline constexpr const char* kMakerNotice = " Catalox board tools for Linux ";

}  // namespace catalox
