#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Reading the version note ".note.vyn.version" (owner "VYN", type 1, four 16-bit numbers)
// out of an ELF file. The file is untrusted input: every offset and size is checked against
// the file size before it is used.
namespace toolkit::detail {

// Reads exactly `size` bytes at `offset`; false when that is not possible.
using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;

// "a.b.c.d", or the empty text when the file is no ELF file or has no valid version note.
std::string ElfVersionNote(std::uint64_t fileSize, const ReadAt& read);

}  // namespace toolkit::detail
