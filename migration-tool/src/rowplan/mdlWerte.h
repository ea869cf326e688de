#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "vyndb/FieldType.h"
#include "vyndb/Value.h"

// Values on their way from a source column into a target column: the value rule of the copy,
// what the target would refuse or change, and the form in which the target stores a value.
// The copy, the check run and the proof all use these, so that they agree with each other.

// How a target column holds its values, from the target's catalogue.
enum class TZielArt { Integer, Decimal, Float, Double, Text, Binary, Date, DateTime, Time, Other };

struct TZielspalte {
  std::string Name;
  TZielArt Art = TZielArt::Other;
  bool Nullable = true;
  bool AutoIncrement = false;
  bool FixedChar = false;               // CHAR: trailing blanks are not stored
  bool Timestamp = false;               // TIMESTAMP: only 1970 to 2038
  std::int64_t MinInt = 0, MaxInt = 0;  // Integer
  int Precision = 0, Scale = 0;         // Decimal; Scale also holds fraction digits of times
  std::int64_t MaxChars = -1;           // CHAR, VARCHAR: length in characters
  std::int64_t MaxBytes = -1;           // TEXT and BLOB types, BINARY, VARBINARY
  std::string CharSet;                  // latin1, ascii, utf8mb3, utf8mb4, ... (text only)
};

// A target column from the values of its row in information_schema.COLUMNS (DATA_TYPE,
// COLUMN_TYPE, IS_NULLABLE, EXTRA, the length, precision and scale columns, CHARACTER_SET_NAME);
// absent numbers are -1.
TZielspalte DescribeTargetColumn(const std::string& name, const std::string& dataType,
                                 const std::string& columnType, bool nullable,
                                 const std::string& extra, std::int64_t charLength,
                                 std::int64_t octetLength, int precision, int scale,
                                 int fractionDigits, const std::string& charSet);

// The value the copy binds for a source value of this category into the target column: text-
// like values are NULL when they hold only characters with codes up to 32, otherwise unchanged;
// a binary object is NULL only when it has no bytes, and goes into a text column in the
// reversible form of BinaryAsText; a column that refuses NULL receives blank text and empty
// content as they stand; every other value keeps its own type.
vyndb::Value CopiedValue(vyndb::FieldType sourceType, const vyndb::Value& source,
                         const TZielspalte& target);

// Why the target would refuse the copied value in that column, or nothing.
std::optional<std::string> RefusalReason(const TZielspalte& column, const vyndb::Value& value);

// How the target would change an accepted value on the way in, or nothing.
std::optional<std::string> ChangeNote(const TZielspalte& column, const vyndb::Value& value);

// What becomes of one source value in a target column under the copy's value rule, on a target
// session in strict SQL mode. The copy, the check run and the proof decide by this alone.
enum class TWertAusgang {
  Exakt,       // arrives as it is
  Null,        // blank text or empty content, stored as NULL by the copy's rule
  Geaendert,   // arrives, but the target type changes it; Grund says how
  Abgewiesen,  // the target refuses it and with it the row; Grund says why
};
struct TWertBefund {
  TWertAusgang Ausgang = TWertAusgang::Exakt;
  vyndb::Value Wert;  // the value the copy binds
  std::string Grund;
};
TWertBefund JudgeValue(vyndb::FieldType sourceType, const vyndb::Value& source,
                       const TZielspalte& target);

// A changed value for a report: the source value and the value the column stores, as
// "'source' → 'stored'".
std::string ChangeExample(const vyndb::Value& source, const TZielspalte& target,
                          const vyndb::Value& copied);

// Bytes that a value takes in an INSERT sent to the server (8 for numbers and dates).
std::size_t ValueBytes(const vyndb::Value& value);
// What one value adds to the packet of a prepared statement's execution besides its bytes: its
// type, its bit among the NULL flags and its length (at most 9 bytes).
inline constexpr std::size_t kValueOverheadBytes = 16;
// The packet of one execution besides its values: command, statement id, flags.
inline constexpr std::size_t kStatementHeaderBytes = 64;
// Whether the value goes to the server in pieces apart from the statement (large text and
// binary content), each bounded by max_allowed_packet on its own.
bool TravelsInPieces(const vyndb::Value& value);
// Bytes that the value puts into the statement's packet, its overhead included (a value that
// travels in pieces only its overhead).
std::size_t ValueBytesInStatement(const vyndb::Value& value);
// What a row puts on the wire to the MariaDB server: the bytes of the values that travel inside
// the statement, their overhead included, and the largest value that travels in pieces.
struct TRowPacket {
  std::size_t StatementBytes = 0;
  std::size_t LargestPiecedValue = 0;
  void Add(const vyndb::Value& value);
};
// Why the server cannot take the row at all: a value sent in pieces is larger than its
// max_allowed_packet, or the statement with the row's other values would be. The room kept for
// the statement is what the statement takes, so that a small limit refuses only the rows that
// cannot travel. Nothing when it fits, or when the limit is unknown (< 0).
std::optional<std::string> PacketRefusal(const TRowPacket& row, std::int64_t maxAllowedPacket);

// The value as the column stores it, as text that compares equal exactly when the stored
// values are equal; nothing for NULL. Both a copied source value and a value read back from
// the target give this form.
std::optional<std::string> StoredForm(const TZielspalte& column, const vyndb::Value& value);

// Order of two stored forms of the column as both databases sort its values: NULL first,
// numbers by value (negative zero as zero), other values by their bytes (text in code point
// order); negative, zero or positive.
int CompareStoredForms(const TZielspalte& column, const std::optional<std::string>& a,
                       const std::optional<std::string>& b);

// A stored form for a report line: NULL, or the form in single quotes, cut after 60 bytes.
// Control characters stay: every report and log shows them as escapes (VisibleText).
std::string ReportValue(const std::optional<std::string>& stored);
