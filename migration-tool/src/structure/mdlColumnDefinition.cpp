#include "mdlColumnDefinition.h"

#include "mdlNames.h"

namespace {

constexpr int kFbSmallint = 7, kFbInteger = 8, kFbFloat = 10, kFbDate = 12, kFbTime = 13,
              kFbChar = 14, kFbBigint = 16, kFbBoolean = 23, kFbDouble = 27, kFbTimestamp = 35,
              kFbVarchar = 37, kFbCstring = 40, kFbBlob = 261;
constexpr int kFbOctets = 1;
constexpr int kFbTextBlob = 1;
// Beyond this length a text or binary column goes into a large object, so that a few long
// columns do not exceed MariaDB's row size.
constexpr int kMaxInlineLength = 4000;

std::string Sized(const char* type, int length) {
  return std::string(" ") + type + " (" + std::to_string(length) + ")";
}

// Firebird holds a scaled number in its integer type and checks only that type's range, not the
// declared precision: a NUMERIC(18,4) holds 922337203685477.5807. The decimal takes every digit
// of the integer type.
std::string Decimal(const TFirebirdColumn& c, int integerDigits) {
  return " DECIMAL(" + std::to_string(integerDigits) + "," + std::to_string(-c.scale) + ")";
}

std::string TextClause(const TFirebirdColumn& c, bool fixed) {
  if (c.characterSet == kFbOctets) {
    if (c.length > kMaxInlineLength) return " MEDIUMBLOB";
    return Sized(fixed && c.length <= 255 ? "BINARY" : "VARBINARY", c.length);
  }
  const int chars = c.characterLength >= 0 ? c.characterLength : c.length;
  if (fixed && chars <= 255) return Sized("CHAR", chars);
  if (chars > kMaxInlineLength) return " MEDIUMTEXT";
  return Sized("VARCHAR", chars);
}

}  // namespace

std::string MariaDBTypeClause(const TFirebirdColumn& c) {
  switch (c.type) {
    case kFbSmallint:
      return c.scale < 0 ? Decimal(c, 5) : " SMALLINT";
    case kFbInteger:
      return c.scale < 0 ? Decimal(c, 10) : " INTEGER";
    case kFbBigint:
      return c.scale < 0 ? Decimal(c, 19) : " BIGINT";
    case kFbFloat:
      return " FLOAT";
    case kFbDouble:
      return " DOUBLE";
    case kFbBoolean:
      return " BOOLEAN";
    case kFbDate:
      return " DATE";
    // Firebird keeps times to a ten-thousandth of a second.
    case kFbTime:
      return " TIME(4)";
    case kFbTimestamp:
      return " DATETIME(4)";
    case kFbChar:
      return TextClause(c, true);
    case kFbVarchar:
    case kFbCstring:
      return TextClause(c, false);
    case kFbBlob:
      return c.subType == kFbTextBlob ? " LONGTEXT" : " LONGBLOB";
    default:
      return "";
  }
}

namespace {

// One value of a Firebird default clause, as its parser found it.
struct TDefaultValue {
  enum class Kind { String, Number, Word } kind;
  std::string text;  // a string's content, a number's digits, a keyword in upper case
};

// Reads Firebird SQL text token by token, skipping blanks and comments in between.
class TDefaultScanner {
 public:
  explicit TDefaultScanner(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipSpace();
    return pos_ == text_.size();
  }

  // The next token as a value, or nullopt when it is none of the accepted literal forms.
  std::optional<TDefaultValue> Next() {
    SkipSpace();
    if (pos_ == text_.size()) return std::nullopt;
    const char ch = text_[pos_];
    if (ch == '\'') return String();
    if (IsDigit(ch) || ch == '.' || ch == '-' || ch == '+') return Number();
    if (IsLetter(ch)) return Word();
    return std::nullopt;
  }

 private:
  static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
  static bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

  void SkipSpace() {
    while (pos_ < text_.size()) {
      const std::string_view rest = text_.substr(pos_);
      if (static_cast<unsigned char>(rest[0]) <= 32) {
        ++pos_;
      } else if (rest.starts_with("--")) {
        const std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
      } else if (rest.starts_with("/*")) {
        const std::size_t end = text_.find("*/", pos_ + 2);
        // An unclosed comment leaves text that no value can take.
        if (end == std::string_view::npos) return;
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  std::optional<TDefaultValue> String() {
    std::string content;
    for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
      if (text_[i] != '\'') {
        content += text_[i];
      } else if (i + 1 < text_.size() && text_[i + 1] == '\'') {
        content += '\'';
        ++i;
      } else {
        pos_ = i + 1;
        return TDefaultValue{TDefaultValue::Kind::String, content};
      }
    }
    return std::nullopt;
  }

  // [sign] digits [. digits] [E [sign] digits], with digits on at least one side of the point.
  std::optional<TDefaultValue> Number() {
    const std::size_t begin = pos_;
    std::size_t i = pos_;
    auto digits = [&] {
      const std::size_t from = i;
      while (i < text_.size() && IsDigit(text_[i])) ++i;
      return i > from;
    };
    if (text_[i] == '-' || text_[i] == '+') ++i;
    bool mantissa = digits();
    if (i < text_.size() && text_[i] == '.') {
      ++i;
      mantissa = digits() || mantissa;
    }
    if (!mantissa) return std::nullopt;
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      ++i;
      if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) ++i;
      if (!digits()) return std::nullopt;
    }
    pos_ = i;
    return TDefaultValue{TDefaultValue::Kind::Number, std::string(text_.substr(begin, i - begin))};
  }

  std::optional<TDefaultValue> Word() {
    const std::size_t begin = pos_;
    while (pos_ < text_.size() && (IsLetter(text_[pos_]) || text_[pos_] == '_')) ++pos_;
    return TDefaultValue{TDefaultValue::Kind::Word,
                         UpperCaseAscii(text_.substr(begin, pos_ - begin))};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A MariaDB string literal of the text: quotes doubled, backslashes and NUL escaped.
std::string MariaDBStringLiteral(std::string_view text) {
  std::string literal = "'";
  for (char ch : text) {
    if (ch == '\'') {
      literal += "''";
    } else if (ch == '\\') {
      literal += "\\\\";
    } else if (ch == '\0') {
      literal += "\\0";
    } else {
      literal += ch;
    }
  }
  return literal + "'";
}

// The MariaDB expression of a Firebird date keyword or context variable, or nullptr.
const char* MariaDBDefaultExpression(const TDefaultValue& value, int typeCode) {
  const bool date = typeCode == kFbDate || typeCode == kFbTimestamp;
  const bool time = typeCode == kFbTime || typeCode == kFbTimestamp;
  using Kind = TDefaultValue::Kind;
  struct Translation {
    Kind kind;
    const char* firebird;
    bool applies;
    const char* mariadb;
  };
  const Translation translations[] = {
      {Kind::String, "NOW", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {Kind::String, "NOW", typeCode == kFbDate, "(CURRENT_DATE)"},
      {Kind::String, "NOW", typeCode == kFbTime, "(CURRENT_TIME(4))"},
      {Kind::String, "TODAY", date, "(CURRENT_DATE)"},
      {Kind::String, "TOMORROW", date, "(CURRENT_DATE + INTERVAL 1 DAY)"},
      {Kind::String, "YESTERDAY", date, "(CURRENT_DATE - INTERVAL 1 DAY)"},
      {Kind::Word, "CURRENT_TIMESTAMP", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {Kind::Word, "LOCALTIMESTAMP", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {Kind::Word, "CURRENT_DATE", true, "(CURRENT_DATE)"},
      {Kind::Word, "CURRENT_TIME", time, "(CURRENT_TIME(4))"},
      {Kind::Word, "LOCALTIME", time, "(CURRENT_TIME(4))"},
      {Kind::Word, "USER", true, "(CURRENT_USER())"},
      {Kind::Word, "CURRENT_USER", true, "(CURRENT_USER())"},
      {Kind::Word, "CURRENT_ROLE", true, "(CURRENT_ROLE())"},
      {Kind::Word, "NULL", true, "NULL"},
      {Kind::Word, "TRUE", true, "TRUE"},
      {Kind::Word, "FALSE", true, "FALSE"},
  };
  // Firebird takes the date keywords in any letter case.
  const std::string text = value.kind == Kind::String ? UpperCaseAscii(value.text) : value.text;
  for (const Translation& t : translations) {
    if (t.kind == value.kind && t.applies && text == t.firebird) return t.mariadb;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> MariaDBDefaultClause(std::string_view defaultSource, int typeCode) {
  TDefaultScanner scanner(defaultSource);
  const std::optional<TDefaultValue> keyword = scanner.Next();
  if (!keyword || keyword->kind != TDefaultValue::Kind::Word || keyword->text != "DEFAULT")
    return std::nullopt;
  const std::optional<TDefaultValue> value = scanner.Next();
  if (!value || !scanner.AtEnd()) return std::nullopt;
  if (const char* expression = MariaDBDefaultExpression(*value, typeCode))
    return std::string("DEFAULT ") + expression;
  switch (value->kind) {
    case TDefaultValue::Kind::String:
      return "DEFAULT " + MariaDBStringLiteral(value->text);
    case TDefaultValue::Kind::Number:
      return "DEFAULT " + value->text;
    case TDefaultValue::Kind::Word:
      break;
  }
  return std::nullopt;
}
