/*
 * Marks the bytes below 32 of a text in 64-bit masks, by the widest method at hand. ControlBlocks
 * takes the AVX2 loop where the running processor has it and otherwise calls ControlBytes block by
 * block, which the build makes either SSE2 code or the plain loop. The methods must agree bit for
 * bit, so a change to the test in one has to be made in the others.
 */
#include "listing/control_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace catalox {

std::uint64_t ControlBytesPlain(const char* bytes, std::size_t count) {
  std::uint64_t bits = 0;
  // The second bound keeps the shift below 64, past which it would be undefined.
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
    // The minimum has to be unsigned: byte 200 gives 31 and stays unmarked, while a signed one
    // would take it for a negative number and mark it.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(low))) << (16 * part);
  }
  return bits;
}
#else
std::uint64_t ControlBytes(const char* block) { return ControlBytesPlain(block, kControlBlock); }
#endif

#if defined(__x86_64__)
namespace {

// Thirty-two bytes at a time, as ControlBytes does sixteen; built for processors with AVX2
// and run only on them.
[[gnu::target("avx2")]] void ControlBlocksAvx2(const char* bytes, std::size_t blocks, std::uint64_t* into) {
  const __m256i highest = _mm256_set1_epi8(31);
  for (std::size_t b = 0; b < blocks; ++b) {
    const char* block = bytes + b * kControlBlock;
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    // Byte 31 of the half sets the int's sign bit; without the cast to unsigned, widening would
    // fill bits 32 to 63 with ones.
    const auto low = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(first, highest), first)));
    const auto high =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(second, highest), second)));
    into[b] = low | static_cast<std::uint64_t>(high) << 32;
  }
}

}  // namespace
#endif

void ControlBlocks(const char* bytes, std::size_t blocks, std::uint64_t* into) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    ControlBlocksAvx2(bytes, blocks, into);
    return;
  }
#endif
  for (std::size_t b = 0; b < blocks; ++b) into[b] = ControlBytes(bytes + b * kControlBlock);
}

}  // namespace catalox
