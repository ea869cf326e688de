#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vyndb/Connection.h"

// Reading one column of a query's current row by name, with a default for NULL.
// A column the result does not have raises DatabaseError.
namespace toolkit {

using vyndb::Query;

bool FieldIsNull(const Query& query, std::string_view name);
std::string FieldAsStringDef(const Query& query, std::string_view name, const std::string& def);
// FieldAsStringDef, then every character with a code of 32 or less removed at both ends.
std::string FieldAsTrimDef(const Query& query, std::string_view name, const std::string& def);
// FieldAsTrimDef, then the letters a-z in upper case (nothing else changes).
std::string FieldAsUpperDef(const Query& query, std::string_view name, const std::string& def);
// The value as 32-bit integer; a value that is no integer raises DatabaseError.
std::int32_t FieldAsIntegerDef(const Query& query, std::string_view name, std::int32_t def);

}  // namespace toolkit
