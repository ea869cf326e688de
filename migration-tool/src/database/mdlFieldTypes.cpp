#include "mdlFieldTypes.h"

#include <cmath>

using vyndb::FieldType;

std::string TFieldTypeSize::ToText() const {
  return std::string(vyndb::FieldTypeName(static_cast<FieldType>(DataType))) + " (" +
         std::to_string(Size) + ")";
}

namespace {
bool IsTextCategory(FieldType type) {
  return type == FieldType::ftString || type == FieldType::ftWideString;
}
}  // namespace

TFieldTypeSize SourceFieldTypeSize(FieldType type, int dataSize) {
  TFieldTypeSize result;
  result.DataType = static_cast<std::uint8_t>(type);
  result.Size = IsTextCategory(type) ? dataSize - 1 : dataSize;
  return result;
}

TFieldTypeSize TargetFieldTypeSize(FieldType type, int dataSize) {
  TFieldTypeSize result;
  result.DataType = static_cast<std::uint8_t>(type);
  if (IsTextCategory(type)) {
    // Half the data size, rounded to the nearest integer with halves to the even neighbour.
    result.Size = static_cast<std::int32_t>(std::nearbyint(dataSize / 2.0)) - 1;
  } else {
    result.Size = dataSize;
  }
  return result;
}

bool FieldTypesCompatible(std::uint8_t Source, std::uint8_t Target) {
  if (Source == Target) return true;
  struct Pair {
    FieldType source, target;
  };
  static constexpr Pair kPairs[] = {
      {FieldType::ftInteger, FieldType::ftAutoInc},
      {FieldType::ftTimeStamp, FieldType::ftDateTime},
      {FieldType::ftString, FieldType::ftWideString},
      {FieldType::ftMemo, FieldType::ftWideMemo},
      {FieldType::ftBlob, FieldType::ftWideMemo},
      {FieldType::ftString, FieldType::ftWideMemo},
      {FieldType::ftMemo, FieldType::ftBlob},
      {FieldType::ftLargeint, FieldType::ftWideString},
      // CHAR fits wide CHAR and wide VARCHAR as VARCHAR fits wide VARCHAR; MariaDB has no CHAR
      // longer than 255, so a longer one becomes a VARCHAR.
      {FieldType::ftFixedChar, FieldType::ftFixedWideChar},
      {FieldType::ftFixedChar, FieldType::ftWideString},
  };
  for (const Pair& p : kPairs) {
    if (static_cast<std::uint8_t>(p.source) == Source &&
        static_cast<std::uint8_t>(p.target) == Target) {
      return true;
    }
  }
  return false;
}

std::int32_t RequiredTextWidth(const TFieldTypeSize& source) {
  constexpr std::int32_t kBigintDigits = 20;
  switch (static_cast<FieldType>(source.DataType)) {
    case FieldType::ftLargeint:
      return kBigintDigits;
    case FieldType::ftFixedChar:
      return source.Size - 1;  // a CHAR's size counts one more than its length
    default:
      return source.Size;
  }
}
