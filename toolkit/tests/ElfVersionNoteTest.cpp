/*
 * Tests ElfVersionNote on small ELF images built in memory and on a real executable. MakeElf
 * writes a valid image in either class and byte order, and each damage case then corrupts one
 * field of it. Parse runs the parser with a ReadAt that fails the test on any read outside the
 * buffer. Every case therefore checks both the result and that no read leaves the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "ElfVersionNote.h"

namespace {

// A minimal ELF file: header, three sections (null, name table, note), section headers last.
struct Elf {
  bool is64 = true;
  bool bigEndian = false;
  std::string bytes;

  // Writes width bytes of v in the image's byte order, the inverse of Reader::Decode. at + width
  // must already lie inside bytes.
  void Put(std::size_t at, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) {
      int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
      bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> shift) & 0xff);
    }
  }
  int Addr() const { return is64 ? 8 : 4; }
  std::size_t EhSize() const { return is64 ? 64 : 52; }
  std::size_t ShEntSize() const { return is64 ? 64 : 40; }
  std::size_t ShOffField() const { return is64 ? 40 : 32; }
  // The section headers are the last three entries, so this value is right only after they have
  // been appended.
  std::size_t ShOff() const { return bytes.size() - 3 * ShEntSize(); }
  std::size_t Sh(int index) const {
    return ShOff() + static_cast<std::size_t>(index) * ShEntSize();
  }
  // Offsets inside a section header.
  std::size_t ShOffsetField() const { return is64 ? 24 : 16; }
  std::size_t ShSizeField() const { return is64 ? 32 : 20; }

  std::size_t noteOffset = 0;
  std::size_t namesOffset = 0;
};

Elf MakeElf(bool is64, bool bigEndian, const std::string& owner = "VYN", std::uint32_t type = 1,
            const std::string& sectionName = ".note.vyn.version") {
  Elf e;
  e.is64 = is64;
  e.bigEndian = bigEndian;
  // Offset 0 is the empty name and 1 starts ".shstrtab". The wanted section name starts at 11,
  // which is why section 2's name field is 11.
  std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0';
  e.bytes.assign(e.EhSize(), '\0');
  std::memcpy(e.bytes.data(),
              "\x7f"
              "ELF",
              4);
  e.bytes[4] = is64 ? 2 : 1;
  e.bytes[5] = bigEndian ? 2 : 1;
  e.bytes[6] = 1;
  e.namesOffset = e.bytes.size();
  e.bytes += names;
  while (e.bytes.size() % 4) e.bytes += '\0';
  e.noteOffset = e.bytes.size();
  // Holds the 12-byte note header, 4 bytes of owner name and the 8-byte descriptor.
  std::string note(12 + 4 + 8, '\0');
  e.bytes += note;
  std::size_t n = e.noteOffset;
  e.Put(n, owner.size() + 1, 4);
  e.Put(n + 4, 8, 4);
  e.Put(n + 8, type, 4);
  // Copies at most the 4 bytes the note reserves for the owner name.
  std::memcpy(&e.bytes[n + 12], owner.c_str(), std::min<std::size_t>(owner.size() + 1, 4));
  const std::uint16_t version[4] = {2023, 1, 0, 55};
  for (int i = 0; i < 4; ++i) e.Put(n + 16 + 2 * static_cast<std::size_t>(i), version[i], 2);
  e.bytes.append(3 * e.ShEntSize(), '\0');
  // ELF header: section header offset, entry size, count, name table index.
  std::size_t f = e.ShOffField();
  e.Put(f, e.ShOff(), e.Addr());
  // e_shentsize, e_shnum and e_shstrndx follow e_shoff at these distances, and the name table is
  // section 1.
  e.Put(f + (is64 ? 18 : 14), e.ShEntSize(), 2);
  e.Put(f + (is64 ? 20 : 16), 3, 2);
  e.Put(f + (is64 ? 22 : 18), 1, 2);
  // Section 1: names (SHT_STRTAB), section 2: the note (SHT_NOTE).
  e.Put(e.Sh(1), 1, 4);
  e.Put(e.Sh(1) + 4, 3, 4);
  e.Put(e.Sh(1) + e.ShOffsetField(), e.namesOffset, e.Addr());
  e.Put(e.Sh(1) + e.ShSizeField(), names.size(), e.Addr());
  e.Put(e.Sh(2), 11, 4);
  e.Put(e.Sh(2) + 4, 7, 4);
  e.Put(e.Sh(2) + e.ShOffsetField(), e.noteOffset, e.Addr());
  e.Put(e.Sh(2) + e.ShSizeField(), note.size(), e.Addr());
  return e;
}

std::string Parse(const std::string& bytes) {
  return toolkit::detail::ElfVersionNote(
      bytes.size(), [&](std::uint64_t offset, void* buffer, std::size_t size) {
        // Written as a subtraction, like Reader::InFile, so the bounds check cannot overflow.
        if (offset > bytes.size() || size > bytes.size() - offset) {
          ADD_FAILURE() << "read outside the file at " << offset << "+" << size;
          return false;
        }
        std::memcpy(buffer, bytes.data() + offset, size);
        return true;
      });
}

TEST(ElfVersionNote, ReadsBothClassesAndByteOrders) {
  for (bool is64 : {false, true}) {
    for (bool big : {false, true}) {
      EXPECT_EQ(Parse(MakeElf(is64, big).bytes), "2023.1.0.55") << is64 << big;
    }
  }
}

TEST(ElfVersionNote, ForeignNotesAreIgnored) {
  EXPECT_EQ(Parse(MakeElf(true, false, "GNU").bytes), "");
  EXPECT_EQ(Parse(MakeElf(true, false, "VYN", 3).bytes), "");
  EXPECT_EQ(Parse(MakeElf(true, false, "VYN", 1, ".note.vyn.versio").bytes), "");
  EXPECT_EQ(Parse(MakeElf(true, false, "VYN", 1, ".note.vyn.version2").bytes), "");
}

// Each case damages one field of an otherwise valid file; none may read outside it.
struct Damage {
  const char* what;
  std::function<void(Elf&)> apply;
};

class ElfDamageTest : public ::testing::TestWithParam<std::tuple<bool, int>> {};

std::vector<Damage> Damages() {
  // All 64 bits set, to provoke overflow in offset and size sums.
  const std::uint64_t huge = ~std::uint64_t{0};
  // "too many sections" passes the count limit but fails the table bounds check. "section name not
  // terminated" cuts the name table to 28 bytes, one short of the 17-character name plus its NUL.
  // Sizes of 0xfffffffd align past the end of the note.
  return {
      {"section headers beyond the end",
       [](Elf& e) { e.Put(e.ShOffField(), e.bytes.size(), e.Addr()); }},
      {"section header offset overflows", [=](Elf& e) { e.Put(e.ShOffField(), huge, e.Addr()); }},
      {"no section headers", [](Elf& e) { e.Put(e.ShOffField(), 0, e.Addr()); }},
      {"entry size too small", [](Elf& e) { e.Put(e.ShOffField() + (e.is64 ? 18 : 14), 8, 2); }},
      {"too many sections", [](Elf& e) { e.Put(e.ShOffField() + (e.is64 ? 20 : 16), 0xfffe, 2); }},
      {"name table index out of range",
       [](Elf& e) { e.Put(e.ShOffField() + (e.is64 ? 22 : 18), 7, 2); }},
      {"name table index in section 0",
       [](Elf& e) {
         e.Put(e.ShOffField() + (e.is64 ? 22 : 18), 0xffff, 2);
         // Offset 40 (64-bit) or 24 (32-bit) is the link field of section 0; it points the
         // name-table index to 99 in a file of three sections.
         e.Put(e.Sh(0) + (e.is64 ? 40 : 24), 99, 4);
       }},
      {"name table beyond the end",
       [](Elf& e) { e.Put(e.Sh(1) + e.ShOffsetField(), e.bytes.size() - 2, e.Addr()); }},
      {"name table size overflows",
       [=](Elf& e) { e.Put(e.Sh(1) + e.ShSizeField(), huge, e.Addr()); }},
      {"section name offset beyond the table", [](Elf& e) { e.Put(e.Sh(2), 0x7fffffff, 4); }},
      {"section name not terminated",
       [](Elf& e) { e.Put(e.Sh(1) + e.ShSizeField(), 11 + 17, e.Addr()); }},
      {"note beyond the end",
       [](Elf& e) { e.Put(e.Sh(2) + e.ShOffsetField(), e.bytes.size() - 4, e.Addr()); }},
      {"note size overflows", [=](Elf& e) { e.Put(e.Sh(2) + e.ShSizeField(), huge, e.Addr()); }},
      {"note shorter than its header",
       [](Elf& e) { e.Put(e.Sh(2) + e.ShSizeField(), 11, e.Addr()); }},
      {"owner size beyond the note", [](Elf& e) { e.Put(e.noteOffset, 0xfffffffd, 4); }},
      {"descriptor size beyond the note", [](Elf& e) { e.Put(e.noteOffset + 4, 0xfffffffd, 4); }},
      {"descriptor too short", [](Elf& e) { e.Put(e.noteOffset + 4, 4, 4); }},
      {"not a note section", [](Elf& e) { e.Put(e.Sh(2) + 4, 1, 4); }},
      {"bad class", [](Elf& e) { e.bytes[4] = 3; }},
      {"bad byte order", [](Elf& e) { e.bytes[5] = 0; }},
      {"bad magic", [](Elf& e) { e.bytes[1] = 'e'; }},
  };
}

TEST_P(ElfDamageTest, GivesEmptyText) {
  auto [is64, index] = GetParam();
  // Damages() is rebuilt for each case, and the damage is applied to a fresh little-endian image
  // of the chosen class.
  Damage d = Damages()[static_cast<std::size_t>(index)];
  Elf e = MakeElf(is64, false);
  d.apply(e);
  EXPECT_EQ(Parse(e.bytes), "") << d.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElfDamageTest,
    ::testing::Combine(::testing::Bool(), ::testing::Range(0, static_cast<int>(Damages().size()))));

TEST(ElfVersionNote, EveryTruncationOfAValidFileIsSafe) {
  for (bool is64 : {false, true}) {
    std::string full = MakeElf(is64, false).bytes;
    for (std::size_t n = 0; n < full.size(); ++n) {
      // Every prefix shorter than the full image, down to zero bytes, must give the empty text.
      EXPECT_EQ(Parse(full.substr(0, n)), "") << "length " << n;
    }
  }
}

TEST(ElfVersionNote, EveryTruncationOfTheBuiltExecutableIsSafe) {
  std::ifstream in(VERSION_PROBE, std::ios::binary);
  std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(Parse(full), "2023.1.0.55");
  // Steps by 97 bytes, so only a sample of lengths of the real executable is tried.
  for (std::size_t n = 0; n < full.size(); n += 97) {
    std::string got = Parse(full.substr(0, n));
    EXPECT_EQ(got, "") << "length " << n;
  }
}

}  // namespace
