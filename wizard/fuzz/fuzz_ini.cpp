// Sets a key in arbitrary INI bytes and checks what every write must keep: the lines it does not
// touch, byte for byte and in order, and the same result when the same key is written again.
// Input layout: three bytes give the lengths of section, key and value (mod 16), which follow
// as UTF-8; the rest is the file.
#include <QString>
#include <string_view>
#include <vector>

#include "IniFile.h"

namespace {

// Lines with their line ends, split at CR LF, LF or a lone CR.
std::vector<std::string_view> Lines(std::string_view s) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      end = s.size();
    } else {
      end += (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1;
    }
    lines.push_back(s.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

bool EndsLine(std::string_view line) {
  return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

// The line as it was, or, when it was the last one without a line end, with one added.
bool Kept(std::string_view old, std::string_view now, bool openLast) {
  if (now == old) return true;
  return openLast && now.substr(0, old.size()) == old && now.size() - old.size() <= 2 &&
         EndsLine(now);
}

// The writer changes one line in place, or inserts new lines in one place; every other line of
// `before` is in `after` byte for byte, at its place or moved down by the inserted lines.
bool UntouchedLinesKept(std::string_view before, std::string_view after) {
  const auto old = Lines(before), now = Lines(after);
  if (now.size() < old.size()) return false;
  const std::size_t inserted = now.size() - old.size();
  auto kept = [&](std::size_t i, std::size_t j) {
    return Kept(old[i], now[j], i + 1 == old.size() && !EndsLine(old[i]));
  };
  std::size_t first = 0;
  while (first < old.size() && kept(first, first)) ++first;
  if (first == old.size()) return true;                        // new lines at the end
  const std::size_t from = inserted == 0 ? first + 1 : first;  // a replaced line, or inserted ones
  for (std::size_t i = from; i < old.size(); ++i)
    if (!kept(i, i + inserted)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t lengths[3] = {data[0] % 16u, data[1] % 16u, data[2] % 16u};
  std::size_t pos = 3;
  QString parts[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t n = std::min(lengths[i], size - pos);
    parts[i] = QString::fromUtf8(reinterpret_cast<const char*>(data + pos), qsizetype(n));
    pos += n;
  }
  const QByteArray raw(reinterpret_cast<const char*>(data + pos), qsizetype(size - pos));
  QByteArray once;
  try {
    once = SetIniValue(raw, parts[0], parts[1], parts[2]);
  } catch (const IniFileError&) {
    return 0;  // a name or value that cannot stand on one line
  }
  if (SetIniValue(once, parts[0], parts[1], parts[2]) != once) __builtin_trap();
  const bool utf16 = raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF");
  if (!utf16 && !UntouchedLinesKept(std::string_view(raw.constData(), std::size_t(raw.size())),
                                    std::string_view(once.constData(), std::size_t(once.size()))))
    __builtin_trap();
  return 0;
}
