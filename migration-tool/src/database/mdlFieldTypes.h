#pragma once

#include <cstdint>
#include <string>

#include "vyndb/FieldType.h"

// Type category and size of one result column, as the structure comparison prints it.
struct TFieldTypeSize {
  std::uint8_t DataType = 0;
  std::int32_t Size = 0;

  // "ftString (40)"
  std::string ToText() const;
};

// Descriptor of a Firebird column: text categories report length + 1 as data size.
TFieldTypeSize SourceFieldTypeSize(vyndb::FieldType type, int dataSize);
// Descriptor of a MariaDB column: text categories report 2 x (length + 1) for wide text.
TFieldTypeSize TargetFieldTypeSize(vyndb::FieldType type, int dataSize);

// Whether a source column of category Source may be copied into a target column of category
// Target: equal categories, or one of the fixed one-way pairs.
bool FieldTypesCompatible(std::uint8_t Source, std::uint8_t Target);

// The text width that every value of a source column needs in a target text column: a BIGINT
// needs 20 characters ("-9223372036854775808"), a CHAR its length, a text column its own size.
std::int32_t RequiredTextWidth(const TFieldTypeSize& source);
