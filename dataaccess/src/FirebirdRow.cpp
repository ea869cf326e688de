// Firebird driver: the values of a fetched row from the message buffer.
#include <cstring>

#include "FirebirdDriver.h"

namespace vyndb::firebird {

namespace {

std::string ScaledToText(std::int64_t v, int scale) {
  const bool negative = v < 0;
  // Work on the magnitude as unsigned so that the smallest value does not overflow.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(mag);
  const auto frac = static_cast<std::size_t>(-scale);
  if (digits.size() <= frac) digits.insert(0, frac - digits.size() + 1, '0');
  digits.insert(digits.size() - frac, 1, '.');
  return negative ? "-" + digits : digits;
}

// The value of type T at that place of the message.
template <class T>
T Load(const unsigned char* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

}  // namespace

void FbQuery::decodeRow() {
  const unsigned char* buf = outBuf_.data();
  auto isNull = [&](const OutColumn& c) {
    short nullFlag = 0;
    std::memcpy(&nullFlag, buf + c.nullOffset, sizeof nullFlag);
    return nullFlag != 0;
  };
  auto varying = [&](const OutColumn& c) {
    unsigned short len = 0;
    std::memcpy(&len, buf + c.offset, 2);
    return std::string_view(reinterpret_cast<const char*>(buf) + c.offset + 2, len);
  };
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const OutColumn& c = outCols_[i];
    Field& f = fields_[i];
    // A BLOB whose value travels inline is NULL in its own column; the value is NULL only when
    // the inline column is NULL as well.
    const int inlined = inlineCol_[i];
    const bool hasInline = inlined >= 0 && !isNull(outCols_[static_cast<std::size_t>(inlined)]);
    if (isNull(c) && !hasInline) {
      f.setValue(std::monostate{});
      continue;
    }
    const unsigned char* data = buf + c.offset;
    auto text = [&](std::string_view bytes) -> Value {
      switch (conn_->conv(c.charset)) {
        case TextConv::Latin1:
          return detail::ToUtf8(bytes, ByteCharset::Latin1);
        case TextConv::Cp1252:
          return detail::ToUtf8(bytes, ByteCharset::Cp1252);
        case TextConv::Octets:
          return Binary{std::string(bytes)};
        case TextConv::Guess:
          if (IsValidUtf8(bytes)) return std::string(bytes);
          return detail::ToUtf8(bytes, ByteCharset::Cp1252);
        default:
          return std::string(bytes);
      }
    };
    auto integer = [&](std::int64_t n) -> Value {
      if (c.scale < 0) return ScaledToText(n, c.scale);
      return n;
    };
    switch (c.type) {
      case SQL_TEXT: {
        std::string_view bytes(reinterpret_cast<const char*>(data), c.length);
        // CHAR values come without the blanks that pad them to the column width.
        if (c.charset != kCsOctets) {
          while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
        }
        f.setValue(text(bytes));
        break;
      }
      case SQL_VARYING:
        f.setValue(text(varying(c)));
        break;
      case SQL_SHORT:
        f.setValue(integer(Load<std::int16_t>(data)));
        break;
      case SQL_LONG:
        f.setValue(integer(Load<std::int32_t>(data)));
        break;
      case SQL_INT64:
        f.setValue(integer(Load<std::int64_t>(data)));
        break;
      case SQL_FLOAT: {
        // The float's exact value: its shortest decimal form may lie beyond the float's range
        // (3.4028235e38 for the largest float) or differ from it in a DOUBLE column.
        f.setValue(static_cast<double>(Load<float>(data)));
        break;
      }
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        f.setValue(Load<double>(data));
        break;
      case SQL_BOOLEAN:
        f.setValue(std::int64_t{*data != 0 ? 1 : 0});
        break;
      case SQL_TYPE_DATE: {
        unsigned y, m, d;
        Util()->decodeDate(Load<ISC_DATE>(data), &y, &m, &d);
        f.setValue(Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)});
        break;
      }
      case SQL_TYPE_TIME: {
        unsigned h, mi, s, fr;
        Util()->decodeTime(Load<ISC_TIME>(data), &h, &mi, &s, &fr);
        f.setValue(Time{static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                        static_cast<int>(fr * 100)});
        break;
      }
      case SQL_TIMESTAMP: {
        const auto x = Load<ISC_TIMESTAMP>(data);
        unsigned y, m, d, h, mi, s, fr;
        Util()->decodeDate(x.timestamp_date, &y, &m, &d);
        Util()->decodeTime(x.timestamp_time, &h, &mi, &s, &fr);
        f.setValue(DateTime{{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)},
                            {static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                             static_cast<int>(fr * 100)}});
        break;
      }
      case SQL_BLOB: {
        std::string bytes;
        if (hasInline) {
          bytes = varying(outCols_[static_cast<std::size_t>(inlined)]);
        } else {
          bytes = readBlob(Load<ISC_QUAD>(data));
        }
        if (c.subType == isc_blob_text) {
          f.setValue(text(bytes));
        } else {
          f.setValue(Binary{std::move(bytes)});
        }
        break;
      }
      default:
        throw DatabaseError("Nicht unterstützter Firebird-Datentyp " + std::to_string(c.type) +
                            " in Spalte " + f.name());
    }
  }
}

}  // namespace vyndb::firebird
