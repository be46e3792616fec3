#include "model/record_sort.h"

#include <algorithm>
#include <cstring>

namespace catalox {

// memcmp compares as unsigned bytes; past the end of the shorter text, the missing bytes
// are 0 and are compared one at a time.
int CompareBytes(const std::string& a, const std::string& b, std::size_t length) {
  const std::size_t whole = std::min({length, a.size(), b.size()});
  if (const int order = whole > 0 ? std::memcmp(a.data(), b.data(), whole) : 0; order != 0)
    return order < 0 ? -1 : 1;
  for (std::size_t k = whole; k < length; ++k) {
    const unsigned char x = k < a.size() ? static_cast<unsigned char>(a[k]) : 0;
    const unsigned char y = k < b.size() ? static_cast<unsigned char>(b[k]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::uint64_t BytesRank(const std::string& text, std::size_t length) {
  std::uint64_t rank = 0;
  for (std::size_t k = 0; k < sizeof rank; ++k) {
    const unsigned char byte = k < length && k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
    rank = rank << 8 | byte;
  }
  return rank;
}

}  // namespace catalox
