/*
 * Reads named fields of a query and substitutes a default for NULL. The default passes through the
 * same trimming and upper-casing as a field value.
 */
#include "toolkit/QueryFields.h"

#include <limits>

namespace toolkit {

bool FieldIsNull(const Query& query, std::string_view name) {
  return query.fieldByName(name).isNull();
}

std::string FieldAsStringDef(const Query& query, std::string_view name, const std::string& def) {
  const vyndb::Field& field = query.fieldByName(name);
  return field.isNull() ? def : field.asString();
}

std::string FieldAsTrimDef(const Query& query, std::string_view name, const std::string& def) {
  std::string text = FieldAsStringDef(query, name, def);
  // Every byte from 0 to 32 counts as space, control characters included; bytes above 127 do not.
  auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string FieldAsUpperDef(const Query& query, std::string_view name, const std::string& def) {
  std::string text = FieldAsTrimDef(query, name, def);
  for (char& c : text) {
    // Only ASCII letters change.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::int32_t FieldAsIntegerDef(const Query& query, std::string_view name, std::int32_t def) {
  const vyndb::Field& field = query.fieldByName(name);
  if (field.isNull()) return def;
  std::int64_t value = field.asInt64();
  // Throws instead of truncating: 2147483648 raises DatabaseError naming both the value and the
  // field.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw vyndb::DatabaseError("Der Wert " + std::to_string(value) + " des Feldes " +
                               std::string(name) + " ist kein gültiger Integer-Wert");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace toolkit
