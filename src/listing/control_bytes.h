// Where the control characters (codes 0 to 31) of a text lie, 64 bytes at a time: the bytes
// that can end or change a line (CR, LF, code 0, Ctrl-Z) are all among them, so a reader
// looks only at these places.
#pragma once

#include <cstddef>
#include <cstdint>

namespace catalox {

inline constexpr std::size_t kControlBlock = 64;

// Bit i set when byte i of the 64 bytes at `block` has a code below 32.
std::uint64_t ControlBytes(const char* block);
// ControlBytes of `blocks` blocks of 64 bytes from `bytes` on, into into[0] to
// into[blocks - 1]: on a processor that has them, with the 32-byte instructions.
void ControlBlocks(const char* bytes, std::size_t blocks, std::uint64_t* into);
// The same for the first `count` bytes (at most 64), one byte at a time: the plain version,
// also used for the short block at the end of a text.
std::uint64_t ControlBytesPlain(const char* bytes, std::size_t count);

}  // namespace catalox
