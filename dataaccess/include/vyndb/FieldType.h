#pragma once

#include <cstdint>
#include <string>

namespace vyndb {

// Type categories of a result column or parameter, numbered as the migration engine prints them.
enum class FieldType : std::uint8_t {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftADT,
  ftArray,
  ftReference,
  ftDataSet,
  ftOraBlob,
  ftOraClob,
  ftVariant,
  ftInterface,
  ftIDispatch,
  ftGuid,
  ftTimeStamp,
  ftFMTBcd,
  ftFixedWideChar,
  ftWideMemo,
  ftOraTimeStamp,
  ftOraInterval,
  ftLongWord,
  ftShortint,
  ftByte,
  ftExtended,
  ftConnection,
  ftParams,
  ftStream,
  ftTimeStampOffset,
  ftObject,
  ftSingle
};

inline constexpr int kFieldTypeCount = 52;

// The category's name, e.g. "ftString".
const char* FieldTypeName(FieldType type);

// The data size a result column of this category reports: for text categories it depends on
// the declared length in characters, for fixed-size categories it is the storage size.
int FieldTypeDataSize(FieldType type, int declaredLength);

}  // namespace vyndb
