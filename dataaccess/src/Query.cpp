// What a query offers above its driver: its parameters and the columns of its current row by name.
#include <charconv>

#include "vyndb/Connection.h"
#include "vyndb/Text.h"

namespace vyndb {

// Integers are returned as they are. Text is trimmed of bytes up to 32 at both ends, and one
// leading '+' is allowed. Example: " +42\n" gives 42, while "12a" throws. Every other type throws,
// and NULL throws with its own message.
std::int64_t Field::asInt64() const {
  if (const auto* n = std::get_if<std::int64_t>(&value_)) return *n;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    std::size_t begin = 0, end = s->size();
    while (begin < end && static_cast<unsigned char>((*s)[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>((*s)[end - 1]) <= 32) --end;
    const char* first = s->data() + begin;
    if (begin < end && *first == '+') ++first;
    std::int64_t result = 0;
    auto [ptr, ec] = std::from_chars(first, s->data() + end, result);
    // The begin < end test rejects text that is empty or only blanks.
    if (begin < end && ec == std::errc() && ptr == s->data() + end) return result;
    throw DatabaseError("'" + *s + "' ist kein gültiger Integer-Wert (Feld " + name_ + ")");
  }
  if (IsNull(value_)) throw DatabaseError("Feld " + name_ + " ist NULL");
  throw DatabaseError("Feld " + name_ + " enthält keinen Integer-Wert");
}

// Matching ignores ASCII case. If two parameters share a name, the first one wins.
Param& Query::param(std::string_view name) {
  for (auto& p : params_) {
    if (EqualsNoCase(p.name(), name)) return p;
  }
  throw DatabaseError("Parameter '" + std::string(name) + "' nicht gefunden");
}

namespace {

// A linear scan that returns -1 on a miss. fieldIndex turns a miss into an exception, and
// findField turns it into nullptr.
int IndexOfField(const Query& q, std::string_view name) {
  for (int i = 0, n = q.fieldCount(); i < n; ++i) {
    if (EqualsNoCase(q.field(i).name(), name)) return i;
  }
  return -1;
}

}  // namespace

int Query::fieldIndex(std::string_view name) const {
  const int index = IndexOfField(*this, name);
  if (index < 0) throw DatabaseError("Feld '" + std::string(name) + "' nicht gefunden");
  return index;
}

const Field* Query::findField(std::string_view name) const {
  const int index = IndexOfField(*this, name);
  return index < 0 ? nullptr : &field(index);
}

const Field& Query::fieldByName(std::string_view name) const { return field(fieldIndex(name)); }

}  // namespace vyndb
