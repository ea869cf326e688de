/*
 * Maps each FieldType value to its name text and to a size in bytes derived from the type and, for
 * text and byte types, from a declared length. Both functions are indexed by the enum value and
 * answer out-of-range or unlisted types with a fallback rather than an error.
 */
#include "vyndb/FieldType.h"

#include <array>

namespace vyndb {

namespace {
// Indexed by the numeric FieldType value, so the order must follow the enum; more names than
// kFieldTypeCount would not compile.
constexpr std::array<const char*, kFieldTypeCount> kNames = {
    "ftUnknown",      "ftString",      "ftSmallint", "ftInteger",       "ftWord",
    "ftBoolean",      "ftFloat",       "ftCurrency", "ftBCD",           "ftDate",
    "ftTime",         "ftDateTime",    "ftBytes",    "ftVarBytes",      "ftAutoInc",
    "ftBlob",         "ftMemo",        "ftGraphic",  "ftFmtMemo",       "ftParadoxOle",
    "ftDBaseOle",     "ftTypedBinary", "ftCursor",   "ftFixedChar",     "ftWideString",
    "ftLargeint",     "ftADT",         "ftArray",    "ftReference",     "ftDataSet",
    "ftOraBlob",      "ftOraClob",     "ftVariant",  "ftInterface",     "ftIDispatch",
    "ftGuid",         "ftTimeStamp",   "ftFMTBcd",   "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint",      "ftByte",
    "ftExtended",     "ftConnection",  "ftParams",   "ftStream",        "ftTimeStampOffset",
    "ftObject",       "ftSingle"};
}  // namespace

const char* FieldTypeName(FieldType type) {
  const auto index = static_cast<std::size_t>(type);
  // A value past the table, for example one cast from an unchecked integer, is named "ftUnknown"
  // instead of being read out of bounds.
  return index < kNames.size() ? kNames[index] : "ftUnknown";
}

int FieldTypeDataSize(FieldType type, int declaredLength) {
  using enum FieldType;
  switch (type) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
      // One byte is added to the declared length: ftString of length 20 takes 21 bytes.
      return declaredLength + 1;
    case ftWideString:
    case ftFixedWideChar:
      // Two bytes per character, plus one more character: length 20 takes 2 * 21 = 42 bytes.
      return 2 * (declaredLength + 1);
    case ftShortint:
    case ftByte:
      return 1;
    case ftSmallint:
    case ftWord:
    case ftBoolean:
      return 2;
    case ftInteger:
    case ftAutoInc:
    case ftLongWord:
    case ftSingle:
    case ftDate:
    case ftTime:
      return 4;
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftDateTime:
      return 8;
    case ftTimeStamp:
    case ftOraTimeStamp:
      return 16;
    case ftTimeStampOffset:
      return 20;
    case ftBCD:
    case ftFMTBcd:
      return 34;
    case ftBytes:
      return declaredLength;
    case ftVarBytes:
      // Two bytes are added to the declared length: ftVarBytes of length 10 takes 12.
      return declaredLength + 2;
    default:
      // Large objects, and the object, array, reference and cursor categories, which carry
      // no storage of their own in a row.
      return 0;
  }
}

}  // namespace vyndb
