/*
 * Decides, for one source value and one target column, what the copy binds and whether the target
 * would refuse it, store it as NULL or change it. CopyValueInto applies the copy's rule to
 * text-like and binary values. RefusalReason dispatches by column kind to the text, number and
 * date checks, and ChangeNote reports rounding, trimming and cut fractions for accepted values.
 * JudgeValue runs these in that order into a reused TWertBefund. Several steps avoid per-value
 * copies: text is viewed where it stands, pure ASCII skips decoding, and the destination string
 * keeps its buffer from row to row.
 */
#include "mdlValueRules.h"

#include <array>
#include <cstdio>
#include <limits>

#include "mdlBinaryText.h"
#include "mdlDecimal.h"
#include "mdlStoredForm.h"

using vyndb::FieldType;
using vyndb::Value;

namespace {

// The characters that MariaDB's latin1 (Windows-1252) holds beyond U+0000 to U+00FF.
bool InCp1252Extras(char32_t cp) {
  static constexpr char32_t kExtras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                         0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                         0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  // This scan runs only for code points above U+00FF, because Holds tests the lower range first.
  for (char32_t e : kExtras) {
    if (e == cp) return true;
  }
  return false;
}

// Which characters a target character set holds, decided once per value, not per character.
enum class TRepertoire { Ascii, Latin1, Bmp, All };

// The name is matched once per value, not per character. Names not listed, utf8mb4 among them,
// hold every code point.
TRepertoire RepertoireOf(const std::string& charSet) {
  if (charSet == "ascii") return TRepertoire::Ascii;
  if (charSet == "latin1") return TRepertoire::Latin1;
  if (charSet == "utf8mb3" || charSet == "utf8" || charSet == "ucs2") return TRepertoire::Bmp;
  return TRepertoire::All;
}

bool Holds(TRepertoire repertoire, char32_t cp) {
  switch (repertoire) {
    case TRepertoire::Ascii:
      return cp < 0x80;
    case TRepertoire::Latin1:
      // Latin1 takes all of U+0000 to U+00FF plus the listed extras.
      return cp <= 0xFF || InCp1252Extras(cp);
    case TRepertoire::Bmp:
      // BMP sets stop at U+FFFF, so any character that takes four bytes in UTF-8 is refused.
      return cp <= 0xFFFF;
    case TRepertoire::All:
      break;
  }
  return true;
}

// The first character that the character set cannot hold, or nothing.
std::optional<char32_t> UnholdableChar(const std::u32string& text, const std::string& charSet) {
  const TRepertoire repertoire = RepertoireOf(charSet);
  for (char32_t cp : text) {
    if (!Holds(repertoire, cp)) return cp;
  }
  return std::nullopt;
}

bool IsAscii(std::string_view bytes) {
  // The bytes are OR-ed together, and the result stays below 0x80 only when no byte has its high
  // bit set. Empty text counts as ASCII.
  unsigned char any = 0;
  for (char ch : bytes) any |= static_cast<unsigned char>(ch);
  return any < 0x80;
}

std::string CodePointName(char32_t cp) {
  std::array<char, 16> buf{};
  // The code point is written with at least four hex digits: 0xE9 gives "U+00E9", and 0x1F600
  // gives "U+1F600".
  std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(cp));
  return buf.data();
}

// Bytes of the text in the target's character set.
std::int64_t EncodedBytes(const std::u32string& text, const std::string& charSet) {
  // Latin1 and ascii take one byte per character.
  if (charSet == "latin1" || charSet == "ascii") return static_cast<std::int64_t>(text.size());
  std::int64_t n = 0;
  // Every other set is counted at UTF-8 lengths, so "é€" takes 2 + 3 = 5 bytes.
  for (char32_t cp : text) n += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  return n;
}

bool IsDateText(std::string_view s) {
  // Only the first ten characters are checked for four digits, dash, two digits, dash, two digits.
  // Anything after them is not examined.
  if (s.size() < 10) return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return s[4] == '-' && s[7] == '-';
}

bool IsTextLikeCategory(FieldType type) {
  return type == FieldType::ftString || type == FieldType::ftBlob || type == FieldType::ftMemo ||
         type == FieldType::ftWideString || type == FieldType::ftWideMemo;
}

bool OnlyControlsAndBlanks(const std::string& text) {
  for (char ch : text) {
    // Every byte must be at most 32 (controls and space). Bytes of multi-byte characters are above
    // 0x80, so non-ASCII text is never blank; empty text is.
    if (static_cast<unsigned char>(ch) > 32) return false;
  }
  return true;
}

std::optional<std::string> TextRefusal(const TZielspalte& c, const Value& v) {
  // Text is judged where it stands, any other value as the text that the server makes of it.
  const auto* held = std::get_if<std::string>(&v);
  // For a string value, made stays empty and the view costs no copy.
  const std::string made = held != nullptr ? std::string() : BytesOf(v);
  const std::string_view bytes = held != nullptr ? std::string_view(*held) : made;
  // ASCII is valid UTF-8 that every character set holds, one byte per character.
  const bool ascii = IsAscii(bytes);
  std::optional<std::u32string> text;
  // Decoding runs only for non-ASCII text. Invalid UTF-8 or a character outside the set refuses
  // the value before any length check.
  if (!ascii) {
    text = DecodeUtf8(bytes);
    if (!text) return "Bytes ohne gültige Zeichenkodierung für eine Textspalte";
    if (const auto bad = UnholdableChar(*text, c.CharSet)) {
      return "Zeichen " + CodePointName(*bad) + " passt nicht in den Zeichensatz " + c.CharSet;
    }
  }
  if (c.MaxChars >= 0) {
    // Trailing blanks do not count against the width, since StoredForm cuts them to fit: MaxChars
    // 3 accepts "abc  ".
    const std::int64_t length = CountChars(TrimTrailingBlanks(bytes));
    if (length > c.MaxChars) {
      return "Text zu lang (" + std::to_string(length) + " Zeichen, erlaubt " +
             std::to_string(c.MaxChars) + ")";
    }
  }
  if (c.MaxBytes >= 0) {
    // For ASCII, the byte count equals the encoded size in any set. Otherwise text holds the code
    // points decoded above.
    const std::int64_t size =
        ascii ? static_cast<std::int64_t>(bytes.size()) : EncodedBytes(*text, c.CharSet);
    if (size > c.MaxBytes) {
      return "Text zu lang (" + std::to_string(size) + " Bytes, erlaubt " +
             std::to_string(c.MaxBytes) + ")";
    }
  }
  return std::nullopt;
}

std::optional<std::string> NumberRefusal(const TZielspalte& c, const Value& v) {
  // An integer needs no decimal digits to be placed in an integer column's range.
  if (const auto* integer = std::get_if<std::int64_t>(&v);
      integer != nullptr && c.Art == TZielArt::Integer && *integer >= c.MinInt &&
      *integer <= c.MaxInt) {
    return std::nullopt;
  }
  const auto number = NumberOf(v);
  // A value with no numeric reading is refused with its text, shortened by ReportValue.
  if (!number) return "kein Zahlenwert: " + ReportValue(BytesOf(v));
  // The number's text is built only when a refusal needs it.
  const auto shown = [&] { return DecimalText(*number); };
  switch (c.Art) {
    case TZielArt::Integer:
      // The range test comes after rounding, so 127.4 fits a signed tinyint while 127.5 rounds to
      // 128 and is refused.
      if (!IntegerInRange(Rounded(*number, 0), c.MinInt, c.MaxInt)) {
        return "Zahl " + shown() + " außerhalb des Wertebereichs " + std::to_string(c.MinInt) +
               " bis " + std::to_string(c.MaxInt);
      }
      break;
    case TZielArt::Decimal: {
      const TDecimal rounded = Rounded(*number, c.Scale);
      // After rounding, the whole digits must fit precision minus scale, and a whole part of zero
      // always fits. DECIMAL(5,2) refuses 999.995, which rounds to 1000.00 and needs 4 whole
      // digits where 3 are allowed.
      if (rounded.Whole != "0" && static_cast<int>(rounded.Whole.size()) > c.Precision - c.Scale) {
        return "Zahl " + shown() + " zu groß für DECIMAL(" + std::to_string(c.Precision) + "," +
               std::to_string(c.Scale) + ")";
      }
      break;
    }
    case TZielArt::Float:
      // Any magnitude beyond float's largest finite value is refused. A non-finite number already
      // has no numeric reading, so DOUBLE needs no test.
      if (std::fabs(AsDouble(*number)) > std::numeric_limits<float>::max()) {
        return "Zahl " + shown() + " außerhalb des Wertebereichs von FLOAT";
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> DateRefusal(const TZielspalte& c, const Value& v) {
  const auto* dt = std::get_if<vyndb::DateTime>(&v);
  const auto* d = std::get_if<vyndb::Date>(&v);
  // For a value that is neither a date nor a date-time, only text in date form, or a Time bound
  // for a TIME column, passes.
  if (dt == nullptr && d == nullptr) {
    const auto* s = std::get_if<std::string>(&v);
    if (s != nullptr && IsDateText(*s)) return std::nullopt;
    if (std::holds_alternative<vyndb::Time>(v) && c.Art == TZielArt::Time) return std::nullopt;
    return "kein Datumswert: " + ReportValue(BytesOf(v));
  }
  if (c.Timestamp) {
    // A bare date is judged with a value-initialised time.
    const vyndb::DateTime when = dt != nullptr ? *dt : vyndb::DateTime{*d, {}};
    const vyndb::DateTime first{{1970, 1, 1}, {0, 0, 1, 0}};
    const vyndb::DateTime last{{2038, 1, 19}, {3, 14, 7, 999999}};
    // This relies on the ordering of vyndb::DateTime against the two bounds above.
    if (when < first || when > last) {
      return "Zeitpunkt " + vyndb::ValueToText(when) + " außerhalb des Bereichs von TIMESTAMP";
    }
  }
  return std::nullopt;
}

}  // namespace

void CopyValueInto(FieldType sourceType, const Value& source, const TZielspalte& target,
                   Value& into) {
  // NULL, and every value of a category that is not text-like, binds unchanged with its own type.
  if (vyndb::IsNull(source) || !IsTextLikeCategory(sourceType)) {
    into = source;
    return;
  }
  // A column that refuses NULL receives blank text and empty content as it stands, since NULL
  // would cost the whole row.
  const bool keepBlank = !target.Nullable;
  if (const auto* binary = std::get_if<vyndb::Binary>(&source)) {
    // Binary content stays binary so that a large object arrives byte for byte; a text column
    // receives it in the reversible text form.
    if (binary->bytes.empty() && !keepBlank) {
      // Empty binary content in a nullable column binds as NULL.
      into = std::monostate{};
    } else if (target.Art == TZielArt::Text) {
      // A text column gets the bytes in the reversible form of BinaryAsText, and any other column
      // gets them raw.
      into = BinaryAsText(binary->bytes);
    } else {
      into = *binary;
    }
    return;
  }
  const auto* text = std::get_if<std::string>(&source);
  // A text-like value that is not a string is rendered once. made stays empty for strings.
  const std::string made = text != nullptr ? std::string() : vyndb::ValueToText(source);
  const std::string& copied = text != nullptr ? *text : made;
  // Empty or blank text binds as NULL, unless the column refuses NULL.
  if (OnlyControlsAndBlanks(copied) && !keepBlank) {
    into = std::monostate{};
  } else if (auto* kept = std::get_if<std::string>(&into)) {
    // The text of the row before leaves its room to this one.
    kept->assign(copied);
  } else {
    // Into held no string yet, so a new one is assigned.
    into = copied;
  }
}

Value CopiedValue(FieldType sourceType, const Value& source, const TZielspalte& target) {
  Value copied;
  // Starts from an empty Value, so no buffer is reused.
  CopyValueInto(sourceType, source, target, copied);
  return copied;
}

std::optional<std::string> RefusalReason(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) {
    // NULL passes in a nullable or auto-increment column. Anywhere else it refuses the row.
    if (c.Nullable || c.AutoIncrement) return std::nullopt;
    return "NULL in einer Spalte, die NULL nicht zulässt";
  }
  switch (c.Art) {
    case TZielArt::Text:
      return TextRefusal(c, v);
    case TZielArt::Binary:
      // The size is measured on the text that BytesOf gives, and computed again for the message.
      if (c.MaxBytes >= 0 && static_cast<std::int64_t>(BytesOf(v).size()) > c.MaxBytes) {
        return "Binärwert zu lang (" + std::to_string(BytesOf(v).size()) + " Bytes, erlaubt " +
               std::to_string(c.MaxBytes) + ")";
      }
      return std::nullopt;
    case TZielArt::Integer:
    case TZielArt::Decimal:
    case TZielArt::Float:
    case TZielArt::Double:
      return NumberRefusal(c, v);
    case TZielArt::Date:
    case TZielArt::DateTime:
    case TZielArt::Time:
      return DateRefusal(c, v);
    // Other columns have no rule, and every value passes.
    case TZielArt::Other:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> ChangeNote(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) return std::nullopt;
  switch (c.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal: {
      // An int64 has no fraction to round in either kind.
      if (std::holds_alternative<std::int64_t>(v)) break;
      const auto number = NumberOf(v);
      const int scale = c.Art == TZielArt::Integer ? 0 : c.Scale;
      // Only non-zero digits beyond the scale count: at scale 2, "1.2300" passes and "1.235" is
      // noted.
      if (number && HasDroppedDigits(*number, scale)) {
        return "Nachkommastellen werden auf " + std::to_string(scale) + " gerundet";
      }
      break;
    }
    case TZielArt::Float: {
      // A double keeps its value only when it is a float already; a decimal when the float's
      // shortest form has its digits.
      const auto* d = std::get_if<double>(&v);
      const auto number = NumberOf(v);
      // A double changes when narrowing it to float and back differs: 0.5 survives, and 0.1
      // becomes 0.100000001490116 and is noted.
      const bool changed =
          d != nullptr
              ? static_cast<double>(static_cast<float>(*d)) != *d
              : number &&
                    !SameNumber(*number, DecimalOfFloating(static_cast<float>(AsDouble(*number))));
      if (changed) return "Zahl wird auf FLOAT-Genauigkeit gerundet";
      break;
    }
    case TZielArt::Double:
      // A double is already a double. Other numbers are compared with the shortest form of their
      // double, so "0.1" passes and a 20-digit fraction is noted.
      if (std::holds_alternative<double>(v)) break;
      if (const auto number = NumberOf(v);
          number && !SameNumber(*number, DecimalOfFloating(AsDouble(*number)))) {
        return "Zahl wird auf DOUBLE-Genauigkeit gerundet";
      }
      break;
    case TZielArt::Text: {
      // Text is judged where it stands (no copy for every value), any other value as the text
      // that the server makes of it.
      const auto* text = std::get_if<std::string>(&v);
      const std::string made = text != nullptr ? std::string() : BytesOf(v);
      const std::string_view bytes = text != nullptr ? std::string_view(*text) : made;
      // CHAR drops trailing blanks, so "ab  " is noted.
      if (c.FixedChar && TrimTrailingBlanks(bytes).size() != bytes.size()) {
        return "Leerzeichen am Ende entfallen in einer CHAR-Spalte";
      }
      // A character takes one byte at least: only a longer value needs its characters counted.
      if (c.MaxChars >= 0 && static_cast<std::int64_t>(bytes.size()) > c.MaxChars &&
          CountChars(bytes) > c.MaxChars) {
        // RefusalReason already found the text without trailing blanks within the width, so a
        // value still over it loses only trailing blanks.
        return "Leerzeichen am Ende werden auf die Spaltenbreite gekürzt";
      }
      break;
    }
    case TZielArt::Date:
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v);
          dt != nullptr && dt->time != vyndb::Time{}) {
        // Only a time other than the value-initialised one is lost and noted.
        return "Uhrzeit entfällt in einer DATE-Spalte";
      }
      break;
    case TZielArt::DateTime:
    case TZielArt::Time: {
      const auto* dt = std::get_if<vyndb::DateTime>(&v);
      const auto* t = std::get_if<vyndb::Time>(&v);
      // Other kinds count as zero microseconds and never get a note.
      const int micro = dt != nullptr ? dt->time.microsecond : t != nullptr ? t->microsecond : 0;
      if (TruncatedMicros(micro, c.Scale) != micro)
        return "Sekundenbruchteile werden abgeschnitten";
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

void JudgeValue(FieldType sourceType, const Value& source, const TZielspalte& target,
                TJudging judging, TWertBefund& befund) {
  befund.Typ = sourceType;
  CopyValueInto(sourceType, source, target, befund.Wert);
  // Befund is reused across values, so outcome and reason are reset here. clear keeps the string's
  // buffer.
  befund.Ausgang = TWertAusgang::Exakt;
  befund.Grund.clear();
  // RefusalsButNullFilled leaves a NULL copy to the target's trigger and skips its check.
  // ChangesOnly skips refusals altogether.
  const bool nullTaken = judging == TJudging::RefusalsButNullFilled && vyndb::IsNull(befund.Wert);
  std::optional<std::string> reason;
  if (judging != TJudging::ChangesOnly && !nullTaken) reason = RefusalReason(target, befund.Wert);
  // The steps run in order: a refusal wins, then a NULL made from a non-NULL source, and only an
  // accepted non-NULL value gets a change note.
  if (reason) {
    befund.Ausgang = TWertAusgang::Abgewiesen;
    befund.Grund = std::move(*reason);
  } else if (vyndb::IsNull(befund.Wert) && !vyndb::IsNull(source)) {
    // The Null outcome carries no reason text here.
    befund.Ausgang = TWertAusgang::Null;
  } else if (auto note = ChangeNote(target, befund.Wert)) {
    befund.Ausgang = TWertAusgang::Geaendert;
    befund.Grund = std::move(*note);
  }
}
