/*
 * Finds a version note in an ELF image that is read only through the ReadAt callback.
 * ElfVersionNote checks the identification bytes and picks the 32- or 64-bit Layout and a Reader
 * for the byte order. It then resolves the section count and name-table index, scans the section
 * headers for an SHT_NOTE section whose name matches exactly, and hands that section's bytes to
 * VersionFromNotes. Any out-of-range or malformed field ends the search with the empty text.
 */
#include "ElfVersionNote.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace toolkit::detail {
namespace {

constexpr char kSectionName[] = ".note.vyn.version";
constexpr std::uint32_t kNoteType = 1;
constexpr std::uint32_t kShtNote = 7;
constexpr std::uint32_t kShnXindex = 0xffff;
// Section name tables and version notes are small; anything larger is not ours.
constexpr std::uint64_t kMaxTableSize = 1u << 20;
// Caps the section count so that the table size shnum * entsize, with entsize at most 65535,
// cannot overflow when it is checked against the file.
constexpr std::uint64_t kMaxSections = 1u << 16;

class Reader {
 public:
  Reader(std::uint64_t fileSize, const ReadAt& read, bool bigEndian)
      : fileSize_(fileSize), read_(read), bigEndian_(bigEndian) {}

  // Bytes [offset, offset + size) lie inside the file (without overflow).
  bool InFile(std::uint64_t offset, std::uint64_t size) const {
    // Never forms offset + size: with fileSize 100, offset 90 and size 20 the test is 20 <= 10,
    // which is false.
    return offset <= fileSize_ && size <= fileSize_ - offset;
  }

  bool Bytes(std::uint64_t offset, std::size_t size, std::vector<unsigned char>& out) const {
    if (!InFile(offset, size)) return false;
    out.assign(size, 0);
    return size == 0 || read_(offset, out.data(), size);
  }

  // Builds the value most significant byte first. Little-endian order starts at the last byte, so
  // {0x34, 0x12} gives 0x1234, while big-endian order gives 0x3412.
  std::uint64_t Decode(const unsigned char* p, int width) const {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) {
      int index = bigEndian_ ? i : width - 1 - i;
      v = (v << 8) | p[index];
    }
    return v;
  }

 private:
  std::uint64_t fileSize_;
  const ReadAt& read_;
  bool bigEndian_;
};

struct Section {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t link = 0;
};

// Field offsets of the ELF header and of a section header for the two file classes.
struct Layout {
  int addr;  // width of addresses and offsets
  std::uint64_t ehShoff, ehShentsize, ehShnum, ehShstrndx, ehSize;
  std::uint64_t shName, shType, shOffset, shSize, shLink, shSizeMin;
};

constexpr Layout kElf32{4, 32, 46, 48, 50, 52, 0, 4, 16, 20, 24, 40};
constexpr Layout kElf64{8, 40, 58, 60, 62, 64, 0, 4, 24, 32, 40, 64};

bool ReadSection(const Reader& r, const Layout& l, std::uint64_t shoff, std::uint64_t entsize,
                 std::uint64_t index, Section& s) {
  std::vector<unsigned char> b;
  // Rejects indexes whose entry offset would overflow. entsize cannot be zero here because the
  // caller rejects values below shSizeMin before any call.
  if (index > (UINT64_MAX - shoff) / entsize) return false;
  if (!r.Bytes(shoff + index * entsize, l.shSizeMin, b)) return false;
  s.name = static_cast<std::uint32_t>(r.Decode(&b[l.shName], 4));
  s.type = static_cast<std::uint32_t>(r.Decode(&b[l.shType], 4));
  s.offset = r.Decode(&b[l.shOffset], l.addr);
  s.size = r.Decode(&b[l.shSize], l.addr);
  s.link = static_cast<std::uint32_t>(r.Decode(&b[l.shLink], 4));
  return true;
}

// Note fields are padded to 4 bytes, so 5 becomes 8 and 4 stays 4.
std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Walks the notes of one section and formats the first VYN version note.
std::string VersionFromNotes(const Reader& r, const std::vector<unsigned char>& notes) {
  std::uint64_t pos = 0;
  const std::uint64_t end = notes.size();
  while (end - pos >= 12) {
    std::uint64_t nameSize = r.Decode(&notes[pos], 4);
    std::uint64_t descSize = r.Decode(&notes[pos + 4], 4);
    std::uint64_t type = r.Decode(&notes[pos + 8], 4);
    pos += 12;
    std::uint64_t nameSpan = Align4(nameSize);
    // Checked against the remaining length rather than by adding to pos, so a size like
    // 0xfffffffd, which aligns to 0x100000000, fails here instead of wrapping around.
    if (nameSpan > end - pos) return {};
    std::uint64_t namePos = pos;
    pos += nameSpan;
    std::uint64_t descSpan = Align4(descSize);
    if (descSpan > end - pos) return {};
    std::uint64_t descPos = pos;
    pos += descSpan;
    bool owner = nameSize == 4 && std::memcmp(&notes[namePos], "VYN", 4) == 0;
    if (owner && type == kNoteType && descSize >= 8) {
      unsigned v[4];
      for (int i = 0; i < 4; ++i)
        v[i] = static_cast<unsigned>(r.Decode(&notes[descPos + 2 * i], 2));
      char text[32];
      // The longest possible text, 65535.65535.65535.65535, has 23 characters and fits the buffer.
      std::snprintf(text, sizeof text, "%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
      return text;
    }
  }
  return {};
}

}  // namespace

std::string ElfVersionNote(std::uint64_t fileSize, const ReadAt& read) {
  unsigned char ident[16];
  if (fileSize < sizeof ident || !read(0, ident, sizeof ident)) return {};
  if (std::memcmp(ident,
                  "\x7f"
                  "ELF",
                  4) != 0) {
    return {};
  }
  if (ident[4] != 1 && ident[4] != 2) return {};
  if (ident[5] != 1 && ident[5] != 2) return {};
  const Layout& l = ident[4] == 1 ? kElf32 : kElf64;
  Reader r(fileSize, read, ident[5] == 2);

  std::vector<unsigned char> eh;
  if (!r.Bytes(0, l.ehSize, eh)) return {};
  std::uint64_t shoff = r.Decode(&eh[l.ehShoff], l.addr);
  std::uint64_t entsize = r.Decode(&eh[l.ehShentsize], 2);
  std::uint64_t shnum = r.Decode(&eh[l.ehShnum], 2);
  std::uint64_t shstrndx = r.Decode(&eh[l.ehShstrndx], 2);
  if (shoff == 0 || entsize < l.shSizeMin) return {};

  // Large section counts and name-table indexes live in section 0.
  Section first;
  if (!ReadSection(r, l, shoff, entsize, 0, first)) return {};
  // When the count is zero, the real count is in the size field of section 0. SHN_XINDEX sends the
  // name-table index to the link field of section 0.
  if (shnum == 0) shnum = first.size;
  if (shstrndx == kShnXindex) shstrndx = first.link;
  if (shnum == 0 || shnum > kMaxSections || shstrndx >= shnum) return {};
  if (!r.InFile(shoff, shnum * entsize)) return {};

  Section names;
  std::vector<unsigned char> nameTable;
  if (!ReadSection(r, l, shoff, entsize, shstrndx, names)) return {};
  if (names.size > kMaxTableSize || !r.Bytes(names.offset, names.size, nameTable)) return {};

  // Comparing the NUL as well makes this an exact match: ".note.vyn.versio" fails at the NUL, and
  // ".note.vyn.version2" fails at the '2'.
  const std::string_view wanted(kSectionName, sizeof kSectionName);  // with its terminating NUL
  for (std::uint64_t i = 1; i < shnum; ++i) {
    Section s;
    if (!ReadSection(r, l, shoff, entsize, i, s)) return {};
    if (s.type != kShtNote || s.name >= nameTable.size()) continue;
    if (nameTable.size() - s.name < wanted.size()) continue;
    if (std::memcmp(&nameTable[s.name], wanted.data(), wanted.size()) != 0) continue;
    std::vector<unsigned char> notes;
    if (s.size > kMaxTableSize || !r.Bytes(s.offset, s.size, notes)) return {};
    // The first section with the matching name decides the result, even if its notes hold no valid
    // version; later sections are not examined.
    return VersionFromNotes(r, notes);
  }
  return {};
}

}  // namespace toolkit::detail
