#include "model/record_sort.h"

namespace catalox {

int CompareBytes(const std::string& a, const std::string& b, std::size_t length) {
  for (std::size_t k = 0; k < length; ++k) {
    const unsigned char x = k < a.size() ? static_cast<unsigned char>(a[k]) : 0;
    const unsigned char y = k < b.size() ? static_cast<unsigned char>(b[k]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace catalox
