#include "mdlDifferenceText.h"

#include <algorithm>

namespace {

// Bytes of a report window: hex for binary columns, the text as it is else (the report shows
// its control characters as escapes).
std::string WindowText(const TZielspalte& column, const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (column.Art == TZielArt::Binary) {
      shown += {kHex[byte >> 4], kHex[byte & 15]};
    } else {
      shown += ch;
    }
  }
  return column.Art == TZielArt::Binary ? "x'" + shown + "'" : "'" + shown + "'";
}

// Start of the character that holds the byte at Position (text in UTF-8; binary: the byte).
std::size_t CharacterStart(const TZielspalte& column, const std::string& value,
                           std::size_t position) {
  if (column.Art == TZielArt::Binary) return position;
  while (position > 0 && position < value.size() &&
         (static_cast<unsigned char>(value[position]) & 0xC0) == 0x80) {
    --position;
  }
  return position;
}

// A whole value for a short difference: as ReportValue shows it; binary content in hex.
std::string WholeValue(const TZielspalte& column, const std::optional<std::string>& value,
                       std::size_t shown) {
  if (!value || column.Art != TZielArt::Binary) return ReportValue(value);
  return WindowText(column, value->substr(0, shown)) + (value->size() > shown ? "…" : "");
}

}  // namespace

std::string DifferenceText(const TZielspalte& column, const std::optional<std::string>& expected,
                           const std::optional<std::string>& actual) {
  constexpr std::size_t kShown = 60, kBefore = 20;
  const bool shortValues =
      (!expected || expected->size() <= kShown) && (!actual || actual->size() <= kShown);
  if (!expected || !actual || (shortValues && column.Art != TZielArt::Binary)) {
    return "Quelle " + WholeValue(column, expected, kShown) + ", Ziel " +
           WholeValue(column, actual, kShown);
  }
  std::size_t first = 0;
  while (first < expected->size() && first < actual->size() &&
         (*expected)[first] == (*actual)[first]) {
    ++first;
  }
  const std::size_t from = CharacterStart(column, *expected, first > kBefore ? first - kBefore : 0);
  auto window = [&](const std::string& value) {
    const std::size_t begin = std::min(from, value.size());
    std::size_t end = std::min(value.size(), begin + kShown);
    if (end < value.size()) end = CharacterStart(column, value, end);
    return (begin > 0 ? "…" : "") + WindowText(column, value.substr(begin, end - begin)) +
           (end < value.size() ? "…" : "");
  };
  return "erste Abweichung bei Byte " + std::to_string(first + 1) + " (Länge Quelle " +
         std::to_string(expected->size()) + ", Ziel " + std::to_string(actual->size()) +
         " Bytes): Quelle " + window(*expected) + ", Ziel " + window(*actual);
}
