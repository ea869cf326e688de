// MariaDB driver: the columns of a result and the values of its rows.
#include "MariaDBDriver.h"

namespace vyndb::mariadb {

namespace {

// "YYYY-MM-DD"
Date ParseDate(std::string_view s) {
  // Fields are read at fixed positions: year 0-3, month 5-6, day 8-9. A shorter string returns the
  // default Date, and a field that fails to parse keeps its default.
  Date d;
  if (s.size() >= 10) {
    ParseNumber(s.substr(0, 4), d.year);
    ParseNumber(s.substr(5, 2), d.month);
    ParseNumber(s.substr(8, 2), d.day);
  }
  return d;
}

// "[-]HHH:MM:SS[.ffffff]"
Time ParseTime(std::string_view s) {
  // The hour runs up to the first ':' and may have any width. Example: "-12:30:45.25" gives hour
  // -12, minute 30, second 45 and microsecond 250000. The sign applies only to the hour.
  Time t;
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  const auto c1 = s.find(':');
  if (c1 == std::string_view::npos) return t;
  ParseNumber(s.substr(0, c1), t.hour);
  // Minutes and seconds need the five characters "MM:SS" after the colon. Without them only the
  // hour is set.
  if (s.size() >= c1 + 6) {
    ParseNumber(s.substr(c1 + 1, 2), t.minute);
    ParseNumber(s.substr(c1 + 4, 2), t.second);
    if (s.size() > c1 + 7 && s[c1 + 6] == '.') {
      // Up to six fraction digits are taken and padded with zeros to microseconds, so ".5" becomes
      // 500000.
      std::string frac(s.substr(c1 + 7, 6));
      frac.resize(6, '0');
      ParseNumber(std::string_view(frac), t.microsecond);
    }
  }
  if (negative) t.hour = -t.hour;
  return t;
}

std::int64_t BitsToInt(std::string_view bytes) {
  std::uint64_t v = 0;
  // The bytes are read most significant first. Example: bytes 0x01 0x02 give 258. Bits beyond 64
  // are shifted out.
  for (const char c : bytes) v = (v << 8) | static_cast<unsigned char>(c);
  return static_cast<std::int64_t>(v);
}

// A column value from its text form (text protocol) or from a string buffer (prepared).
Value FromText(const Column& c, const char* p, unsigned long len) {
  const std::string_view s(p, len);
  if (IsInteger(c.type)) {
    std::int64_t n = 0;
    if (ParseNumber(s, n)) return n;
    return std::string(s);  // an unsigned BIGINT beyond the signed range keeps its digits
  }
  switch (c.type) {
    case MYSQL_TYPE_FLOAT: {
      float f = 0;
      ParseNumber(s, f);
      return detail::FloatToDouble(f);
    }
    case MYSQL_TYPE_DOUBLE: {
      double d = 0;
      ParseNumber(s, d);
      return d;
    }
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return ParseDate(s);
    case MYSQL_TYPE_TIME:
      return ParseTime(s);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      // Text of this kind is a date, a space, then a time, so the time part starts at position 11.
      // A string without that tail gets a zero Time.
      return DateTime{ParseDate(s), s.size() > 11 ? ParseTime(s.substr(11)) : Time{}};
    case MYSQL_TYPE_BIT:
      return BitsToInt(s);
    default:
      // Charset number 63 marks binary columns, whose bytes become Binary rather than text.
      if (c.binary) return Binary{std::string(s)};
      return std::string(s);
  }
}

Value FromTime(const Column& c, const MYSQL_TIME& t) {
  const Date d{static_cast<int>(t.year), static_cast<int>(t.month), static_cast<int>(t.day)};
  // MYSQL_TIME carries the sign separately in neg. As in ParseTime, it is applied to the hour
  // only.
  const int hour = static_cast<int>(t.hour) * (t.neg ? -1 : 1);
  const Time tm{hour, static_cast<int>(t.minute), static_cast<int>(t.second),
                static_cast<int>(t.second_part)};
  // The column type picks the part that is kept. Every other date-like type gets both date and
  // time.
  switch (c.type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return d;
    case MYSQL_TYPE_TIME:
      return tm;
    default:
      return DateTime{d, tm};
  }
}

}  // namespace

// Fills two lists: fields_, the columns callers see, and cols_, which readRow uses to decode each
// value. row_ is sized to the same count.
void MyQuery::describe(MYSQL_RES* meta) {
  const unsigned count = mysql_num_fields(meta);
  const MYSQL_FIELD* fs = mysql_fetch_fields(meta);
  fields_.clear();
  fields_.reserve(count);
  cols_.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    const MYSQL_FIELD& f = fs[i];
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
    // A charset the library does not know counts as one byte per character when the declared
    // length is derived.
    const unsigned mbmaxlen = cs ? cs->char_maxlen : 1;
    const auto kind = detail::MariaDBColumnType(f.type, f.flags, f.length, f.charsetnr, mbmaxlen);
    cols_[i] = {f.type, (f.flags & UNSIGNED_FLAG) != 0, f.charsetnr == 63};
    fields_.emplace_back(std::string(f.name, f.name_length), kind.type, kind.dataSize);
  }
  row_.resize(count);
}

void MyQuery::bindResult() {
  const std::size_t count = cols_.size();
  outSlots_.resize(count);
  // Each bind points into outSlots_, so outSlots_ must not be resized between this call and the
  // fetches that write through these pointers.
  outBinds_.assign(count, MYSQL_BIND{});
  for (std::size_t i = 0; i < count; ++i) {
    const Column& c = cols_[i];
    OutSlot& s = outSlots_[i];
    MYSQL_BIND& b = outBinds_[i];
    if (IsInteger(c.type)) {
      // Every integer type is fetched into one 64-bit slot. The unsigned flag lets readRow tell
      // large unsigned values apart.
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &s.i;
      b.is_unsigned = c.isUnsigned;
    } else if (c.type == MYSQL_TYPE_FLOAT) {
      b.buffer_type = MYSQL_TYPE_FLOAT;
      b.buffer = &s.f;
    } else if (c.type == MYSQL_TYPE_DOUBLE) {
      b.buffer_type = MYSQL_TYPE_DOUBLE;
      b.buffer = &s.d;
    } else if (IsDateLike(c.type)) {
      // NEWDATE is bound as DATE, and the other date-like types keep their own type.
      b.buffer_type = c.type == MYSQL_TYPE_NEWDATE ? MYSQL_TYPE_DATE : c.type;
      b.buffer = &s.t;
    } else {
      // Text, decimals and bytes land in a reused buffer; longer values are fetched whole
      // after the row (mysql_stmt_fetch_column).
      if (s.buf.size() < 1024) s.buf.resize(1024);
      // BIT columns are fetched as bytes, so FromText can pass them to BitsToInt.
      b.buffer_type = c.binary || c.type == MYSQL_TYPE_BIT ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
      b.buffer = s.buf.data();
      b.buffer_length = static_cast<unsigned long>(s.buf.size());
    }
    b.length = &s.length;
    b.is_null = &s.isNull;
    b.error = &s.error;
  }
  if (mysql_stmt_bind_result(stmt_.get(), outBinds_.data())) failStmt();
}

bool MyQuery::readRow(std::vector<Value>& row) {
  row.resize(cols_.size());
  if (!prepared_) {
    MYSQL_ROW r = mysql_fetch_row(res_.get());
    // A null row means either the end of the result or a failure. The connection's errno tells the
    // two apart.
    if (!r) {
      if (mysql_errno(conn_->handle())) conn_->fail();
      return false;
    }
    const unsigned long* lengths = mysql_fetch_lengths(res_.get());
    for (std::size_t i = 0; i < cols_.size(); ++i) {
      if (!r[i]) {
        row[i] = std::monostate{};
      } else {
        row[i] = FromText(cols_[i], r[i], lengths[i]);
      }
    }
    return true;
  }
  const int rc = mysql_stmt_fetch(stmt_.get());
  if (rc == MYSQL_NO_DATA) return false;
  // Any other code goes on, including a truncated value. Such a value shows up below when its
  // length exceeds the buffer.
  if (rc == 1) failStmt();
  for (std::size_t i = 0; i < cols_.size(); ++i) {
    const Column& c = cols_[i];
    OutSlot& s = outSlots_[i];
    if (s.isNull) {
      row[i] = std::monostate{};
    } else if (IsInteger(c.type)) {
      // An unsigned BIGINT above the signed maximum arrives negative. Example:
      // 18446744073709551615 arrives as -1 and is returned as its decimal text. Smaller unsigned
      // types fit and stay numbers.
      if (c.isUnsigned && s.i < 0) {
        row[i] = std::to_string(static_cast<unsigned long long>(s.i));
      } else {
        row[i] = static_cast<std::int64_t>(s.i);
      }
    } else if (c.type == MYSQL_TYPE_FLOAT) {
      row[i] = detail::FloatToDouble(s.f);
    } else if (c.type == MYSQL_TYPE_DOUBLE) {
      row[i] = s.d;
    } else if (IsDateLike(c.type)) {
      row[i] = FromTime(c, s.t);
    } else if (s.length > s.buf.size()) {
      s.big.resize(s.length);
      MYSQL_BIND b{};
      unsigned long got = 0;
      b.buffer_type = outBinds_[i].buffer_type;
      b.buffer = s.big.data();
      b.buffer_length = s.length;
      b.length = &got;
      if (mysql_stmt_fetch_column(stmt_.get(), &b, static_cast<unsigned>(i), 0)) failStmt();
      row[i] = FromText(c, s.big.data(), s.length);
    } else {
      row[i] = FromText(c, s.buf.data(), s.length);
    }
  }
  return true;
}

}  // namespace vyndb::mariadb
