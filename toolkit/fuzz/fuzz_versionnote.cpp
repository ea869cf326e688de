// Feeds arbitrary bytes to the ELF version-note reader as if they were a file.
#include <cstring>

#include "ElfVersionNote.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolkit::detail::ElfVersionNote(size, [&](std::uint64_t offset, void* buffer, std::size_t n) {
    if (offset > size || n > size - offset) __builtin_trap();  // the reader must check first
    std::memcpy(buffer, data + offset, n);
    return true;
  });
  return 0;
}
