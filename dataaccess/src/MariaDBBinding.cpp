// MariaDB driver: the parameter values of a prepared statement's run.
#include "MariaDBDriver.h"

namespace vyndb::mariadb {

namespace {

void ToMysqlTime(const Date& d, MYSQL_TIME& t) {
  t.year = static_cast<unsigned>(d.year);
  t.month = static_cast<unsigned>(d.month);
  t.day = static_cast<unsigned>(d.day);
}
void ToMysqlTime(const Time& tm, MYSQL_TIME& t) {
  t.neg = tm.hour < 0;
  t.hour = static_cast<unsigned>(tm.hour < 0 ? -tm.hour : tm.hour);
  t.minute = static_cast<unsigned>(tm.minute);
  t.second = static_cast<unsigned>(tm.second);
  t.second_part = static_cast<unsigned long>(tm.microsecond);
}

// Takes a text or binary value into the slot, or marks it to be sent in pieces.
void SetBytes(InSlot& s, const std::string& bytes) {
  s.longData = bytes.size() >= kLongDataPiece;
  if (s.longData) {
    s.buf.clear();
  } else {
    s.buf.assign(bytes);
  }
  s.length = static_cast<unsigned long>(s.buf.size());
}

const std::string& BytesOf(const Value& v) {
  if (const auto* bin = std::get_if<Binary>(&v)) return bin->bytes;
  return std::get<std::string>(v);
}

}  // namespace

void MyQuery::bindParams() {
  longData_ = false;
  for (std::size_t j = 0; j < params_.size(); ++j) {
    const Param& p = params_[j];
    InSlot& s = inSlots_[j];
    const Value& v = p.value();
    s.isNull = IsNull(v) ? 1 : 0;
    s.longData = false;
    if (IsNull(v)) {
      if (s.type == MYSQL_TYPE_NULL) s.type = MYSQL_TYPE_STRING;
    } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
      s.type = MYSQL_TYPE_LONGLONG;
      s.i = *n;
    } else if (const auto* d = std::get_if<double>(&v)) {
      s.type = MYSQL_TYPE_DOUBLE;
      s.d = *d;
    } else if (const auto* text = std::get_if<std::string>(&v)) {
      // Text goes as text whatever the column is; the server converts it. A value of the
      // binary large-object category goes as bytes.
      s.type = p.type() == FieldType::ftBlob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
      SetBytes(s, *text);
    } else if (const auto* bin = std::get_if<Binary>(&v)) {
      s.type = MYSQL_TYPE_BLOB;
      SetBytes(s, bin->bytes);
    } else if (const auto* date = std::get_if<Date>(&v)) {
      s.type = MYSQL_TYPE_DATE;
      s.t = MYSQL_TIME{};
      ToMysqlTime(*date, s.t);
      s.t.time_type = MYSQL_TIMESTAMP_DATE;
    } else if (const auto* time = std::get_if<Time>(&v)) {
      s.type = MYSQL_TYPE_TIME;
      s.t = MYSQL_TIME{};
      ToMysqlTime(*time, s.t);
      // The binary protocol carries a time's hours below 24 and the rest as days.
      s.t.day = s.t.hour / 24;
      s.t.hour %= 24;
      s.t.time_type = MYSQL_TIMESTAMP_TIME;
    } else if (const auto* dt = std::get_if<DateTime>(&v)) {
      s.type = MYSQL_TYPE_DATETIME;
      s.t = MYSQL_TIME{};
      ToMysqlTime(dt->date, s.t);
      ToMysqlTime(dt->time, s.t);
      s.t.time_type = MYSQL_TIMESTAMP_DATETIME;
    }
    longData_ = longData_ || s.longData;
  }
  // The bind array points into the slots; it is handed to the client library again only when
  // a type or a buffer address changed since the last run.
  bool changed = !inBound_;
  for (std::size_t k = 0; k < parsed_.placeholders.size(); ++k) {
    InSlot& s = inSlots_[static_cast<std::size_t>(parsed_.placeholders[k])];
    void* buffer = nullptr;
    switch (s.type) {
      case MYSQL_TYPE_LONGLONG:
        buffer = &s.i;
        break;
      case MYSQL_TYPE_DOUBLE:
        buffer = &s.d;
        break;
      case MYSQL_TYPE_DATE:
      case MYSQL_TYPE_TIME:
      case MYSQL_TYPE_DATETIME:
        buffer = &s.t;
        break;
      default:
        buffer = s.buf.data();
        break;
    }
    MYSQL_BIND& b = inBinds_[k];
    if (b.buffer_type != s.type || b.buffer != buffer) {
      changed = true;
      b = MYSQL_BIND{};
      b.buffer_type = s.type;
      b.buffer = buffer;
      b.length = &s.length;
      b.is_null = &s.isNull;
    }
    b.buffer_length = s.length;
  }
  if (changed) {
    if (mysql_stmt_bind_param(stmt_.get(), inBinds_.data())) failStmt();
    inBound_ = true;
  }
}

// After bindParams: the client library sends no response for a piece; a value over the server's
// limit is refused when the statement runs.
void MyQuery::sendLongData() {
  if (!longData_) return;
  for (std::size_t k = 0; k < parsed_.placeholders.size(); ++k) {
    const auto j = static_cast<std::size_t>(parsed_.placeholders[k]);
    if (!inSlots_[j].longData) continue;
    const std::string_view bytes = BytesOf(params_[j].value());
    for (std::size_t at = 0; at < bytes.size(); at += kLongDataPiece) {
      const std::string_view piece = bytes.substr(at, kLongDataPiece);
      if (mysql_stmt_send_long_data(stmt_.get(), static_cast<unsigned>(k), piece.data(),
                                    static_cast<unsigned long>(piece.size()))) {
        failStmt();
      }
    }
  }
}

}  // namespace vyndb::mariadb
