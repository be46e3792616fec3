#include "listing/control_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace catalox {

std::uint64_t ControlBytesPlain(const char* bytes, std::size_t count) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < count && i < kControlBlock; ++i)
    if (static_cast<unsigned char>(bytes[i]) < 32) bits |= std::uint64_t{1} << i;
  return bits;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: a byte is below 32 when its unsigned minimum with 31 is itself.
std::uint64_t ControlBytes(const char* block) {
  const __m128i highest = _mm_set1_epi8(31);
  std::uint64_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(low))) << (16 * part);
  }
  return bits;
}
#else
std::uint64_t ControlBytes(const char* block) { return ControlBytesPlain(block, kControlBlock); }
#endif

}  // namespace catalox
