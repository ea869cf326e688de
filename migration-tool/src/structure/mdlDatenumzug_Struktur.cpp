// Comparison of the target's tables and columns with the source, and the two repairs.
#include <cctype>
#include <stdexcept>

#include "mdlDatenumzug.h"
#include "mdlZielkatalog.h"
#include "toolkit/Dateisystem.h"
#include "toolkit/QueryFields.h"

using TL = TMessageLevel;
using vyndb::FieldType;

namespace {

// A character set or collation name as the catalogue gives it: letters, digits and "_" only.
bool IsPlainName(const std::string& name) {
  // An empty name, as read when the catalogue value is NULL, gives false, so WidenTextColumn
  // writes no CHARACTER SET or COLLATE for it.
  if (name.empty()) return false;
  for (char ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  }
  return true;
}

}  // namespace

// Counts all rows of a table, quoted for the given connection. When the count field cannot be read
// it falls back to -1, which CompareTableStructure treats like an empty table through its check
// for <= 0.
std::int32_t TDatenumzug::GetRecordCount(vyndb::Connection& connection, const std::string& table) {
  auto query = CreateQuery(connection,
                           "SELECT COUNT(*) AS anzahl FROM " + QuotedName(connection, table) + ";");
  query->open();
  const std::int32_t count = toolkit::FieldAsIntegerDef(*query, "anzahl", -1);
  query->close();
  return count;
}

// Reads a target table's description once per upper-cased name and serves later calls from
// mTargetTables. ReadTargetTable runs only when try_emplace added a new entry. After
// TargetTableChanged, the next call reads the table again.
const TZieltabelle& TDatenumzug::TargetTable(const std::string& table) {
  auto [entry, added] = mTargetTables.try_emplace(UpperCaseAscii(table));
  if (added) entry->second = ReadTargetTable(*conMDB, table);
  return entry->second;
}

// Called before each ALTER on the table, so that even a failed ALTER leaves no cached description
// that may no longer match the server.
void TDatenumzug::TargetTableChanged(const std::string& table) {
  mTargetTables.erase(UpperCaseAscii(table));
}

void TDatenumzug::CompareTableStructure(const TStringList& tablesFDB,
                                        const TStringList& tablesMDB) {
  // Starts with every source table and loses each one the target also has, so afterwards it holds
  // the source tables the target lacks.
  TStringList remaining = tablesFDB;
  // The source's own spelling of each remaining name, for the row count of a source-only table.
  TStringList remainingNames =
      slTablesFDBNames.size() == tablesFDB.size() ? slTablesFDBNames : tablesFDB;

  Message(TL::lvlText, "Abgleich der Tabellenstruktur ...");
  const int count = static_cast<int>(tablesMDB.size());
  for (int p = 1; p <= count; ++p) {
    const std::string& table = tablesMDB[p - 1];
    ShowProgress("[" + PadNumber(p, 3) + "/" + PadNumber(count, 3) + "] Bearbeite Tabelle " +
                 table + " ...");
    // A target table without a source counterpart throws, ending the whole comparison before any
    // of its columns are checked.
    if (!ContainsName(tablesFDB, table)) {
      throw std::runtime_error("Tabelle " + table +
                               " konnte in der Firebird-Datenbank nicht gefunden werden!");
    }
    // The same index is erased from both lists so that remainingNames stays aligned with
    // remaining. A negative index means the name is no longer in remaining, and nothing is erased.
    const int index = IndexOfName(remaining, table);
    if (index >= 0) {
      remaining.erase(remaining.begin() + index);
      remainingNames.erase(remainingNames.begin() + index);
    }
    CompareColumns(table);
  }
  Message(TL::lvlOK, "Abgleich der Tabellenstruktur abgeschlossen");
  Message(TL::lvlText, "");

  if (!remaining.empty()) {
    TStringList missing, deprecated;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      const std::string& table = remaining[i];
      if (ContainsName(slTablesIgnore, table)) continue;
      // The source's own spelling, so that a name in lower case is counted as well.
      if (GetRecordCount(*conFDB, remainingNames[i]) <= 0) continue;
      if (ContainsName(slTablesDeprecated, table)) {
        deprecated.push_back(table);
      } else {
        missing.push_back(table);
      }
    }

    // Collects the text for TableReport section by section. The file is written only when a
    // section has entries, so no report appears when every remaining table was ignored or empty.
    TStringList report;
    if (!missing.empty()) {
      Message(TL::lvlHint,
              "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
              "MariaDB:");
      Message(TL::lvlHint, CommaText(missing));
      Message(TL::lvlHint,
              "Details können Sie in der Datei \"" + oFiles.TableReport + "\" finden ...");
      Message(TL::lvlHint, "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.");
      Message(TL::lvlText, "");
      report.push_back(
          "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
          "MariaDB:");
      for (const std::string& table : missing) report.push_back("- " + table);
      report.push_back("");
    }
    if (!deprecated.empty()) {
      Message(TL::lvlHint,
              "In der Firebird-Datenbank sind abgekündigte Tabellen mit Daten vorhanden.");
      Message(TL::lvlHint, "Diese werden nicht automatisch in die MariaDB übernommen.");
      Message(TL::lvlHint,
              "Details können Sie in der Datei \"" + oFiles.TableReport + "\" finden ...");
      Message(TL::lvlHint, "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.");
      Message(TL::lvlText, "");
      report.push_back(
          "Folgende abgekündigte Tabellen in der Firebird-Datenbank enthalten noch Daten.");
      report.push_back("Diese werden nicht automatisch in die MariaDB übernommen:");
      for (const std::string& table : deprecated) report.push_back("- " + table);
    }
    if (!report.empty()) WriteLinesFile(toolkit::AppFile(oFiles.TableReport), report);
  }
  Message(TL::lvlText, "");
}

// With bFixTableStructureColumns it first adds the source columns the target lacks, or only plans
// them in a check run. It then reports source columns whose values stay behind. Last, it checks
// each target column's type and, for text, its width against the source.
void TDatenumzug::CompareColumns(const std::string& table) {
  TStringList columnsMDB = GetColumnsMDB(table);
  const TStringList columnsFDB = GetColumnsFDB(table);

  // The check run adds nothing: the columns that a copy would add are only described.
  TStringList planned = columnsMDB;
  if (bFixTableStructureColumns) {
    for (const std::string& column : columnsFDB) {
      if (ContainsName(columnsMDB, column)) continue;
      if (AddMissingColumn(table, column)) planned.push_back(column);
    }
    // After real ALTERs the target's list is read again, so the checks below include the added
    // columns. A check run changes nothing, and planned holds the list as a copy would find it.
    if (!bCheckRun) columnsMDB = GetColumnsMDB(table);
  }
  // In a check run a column that would be added counts as present, so it is not also reported as
  // left behind.
  ReportColumnsLeftBehind(table, columnsFDB, bCheckRun ? planned : columnsMDB);

  // A copy rather than a reference, since WidenTextColumn erases the cached entry through
  // TargetTableChanged while this loop still uses it.
  const TZieltabelle target = TargetTable(table);
  for (const std::string& column : columnsMDB) {
    const std::string prefix = "Tabelle " + table + " Spalte " + column;
    // A target column with no source column is an error for that column only; the loop goes on
    // with the next.
    if (!ContainsName(columnsFDB, column)) {
      Message(TL::lvlError, prefix + " nicht gefunden !");
      continue;
    }

    TFieldTypeSize sourceType, targetType;
    {
      // Only the column's description is needed: fetching no row spares the conversion of a
      // value into ISO8859_1, which fails for a character that set lacks.
      auto probe = CreateQuery(*conFDB, "SELECT FIRST 0 " + QuotedFirebirdName(column) + " FROM " +
                                            QuotedFirebirdName(table) + ";");
      probe->open();
      sourceType = SourceFieldTypeSize(probe->field(0).type(), probe->field(0).dataSize());
      probe->close();
    }
    {
      auto probe = CreateQuery(*conMDB, "SELECT " + QuotedMariaDBName(column) + " FROM " +
                                            QuotedMariaDBName(table) + " LIMIT 1;");
      probe->open();
      targetType = TargetFieldTypeSize(probe->field(0).type(), probe->field(0).dataSize());
      probe->close();
    }
    // Text widths count characters, as the catalogue declares them, whatever the character
    // set's bytes per character.
    const int described = target.IndexOf(column);
    // MaxChars is used only when the catalogue gave one (not negative) and the target is a text
    // type. For example, MaxChars 50 sets Size to 50, whatever byte size the driver reported.
    if (described >= 0 && target.Columns[static_cast<std::size_t>(described)].MaxChars >= 0 &&
        (targetType.DataType == static_cast<std::uint8_t>(FieldType::ftString) ||
         targetType.DataType == static_cast<std::uint8_t>(FieldType::ftWideString))) {
      targetType.Size =
          static_cast<std::int32_t>(target.Columns[static_cast<std::size_t>(described)].MaxChars);
    }

    if (bDebug) {
      Message(TL::lvlDebug,
              prefix + ": FDB " + sourceType.ToText() + " --- MDB " + targetType.ToText());
    }

    if (!FieldTypesCompatible(sourceType.DataType, targetType.DataType)) {
      Message(TL::lvlError, prefix + " Datentypen stimmen nicht überein: FDB = " +
                                sourceType.ToText() + " <> " + targetType.ToText() + " = MDB !");
      continue;
    }

    const auto target = static_cast<FieldType>(targetType.DataType);
    const bool textTarget = target == FieldType::ftString || target == FieldType::ftWideString;
    // A BIGINT needs room for its longest value, not for its 8 bytes.
    const std::int32_t requiredWidth = RequiredTextWidth(sourceType);
    if (textTarget && targetType.Size < requiredWidth) {
      if (bFixTableStructureColumnWidth && bCheckRun) {
        Message(TL::lvlHint, prefix + " Feldgröße der MDB würde auf " +
                                 std::to_string(requiredWidth) + " Zeichen angepasst.");
        // A check run records the width under TABLE.COLUMN in upper case, for example KUNDE.ORT
        // mapped to 40, instead of altering the table.
        oPlanned.Widths[UpperCaseAscii(table) + "." + UpperCaseAscii(column)] = requiredWidth;
      } else if (bFixTableStructureColumnWidth) {
        Message(TL::lvlHint, prefix +
                                 " Feldgröße der MDB wird automatisch angepasst, da diese kleiner "
                                 "als in der FDB ist.");
        WidenTextColumn(table, column, requiredWidth);
      } else {
        Message(TL::lvlError, prefix + " Feldgröße der MDB ist kleiner als in der FDB.");
      }
    }
  }
}

// Counts the non-null values of each source column missing from the given target list. Columns
// that hold only NULLs pass silently; the others are recorded in vColumnsLeftBehind and announced
// as a hint.
void TDatenumzug::ReportColumnsLeftBehind(const std::string& table, const TStringList& columnsFDB,
                                          const TStringList& columnsMDB) {
  for (const std::string& column : columnsFDB) {
    if (ContainsName(columnsMDB, column)) continue;
    auto query = CreateQuery(*conFDB, "SELECT COUNT(" + QuotedFirebirdName(column) +
                                          ") AS anzahl FROM " + QuotedFirebirdName(table) + ";");
    query->open();
    const std::int64_t values = query->fieldByName("anzahl").asInt64();
    query->close();
    if (values == 0) continue;
    // takenInstead stays empty, so Reason gives fehlt in der MariaDB for these entries; the table
    // is stored in upper case.
    vColumnsLeftBehind.push_back({UpperCaseAscii(table), column, values});
    Message(TL::lvlHint, "Tabelle " + table + " Spalte " + column +
                             " fehlt in der MariaDB: " + std::to_string(values) +
                             " Werte werden nicht übernommen (-fixmissingcolumns ergänzt die "
                             "Spalte)");
  }
}

// Rebuilds the whole column definition from information_schema, because MODIFY COLUMN replaces the
// definition and would otherwise drop the character set, collation, NULL rule and default.
void TDatenumzug::WidenTextColumn(const std::string& table, const std::string& column,
                                  std::int32_t width) {
  auto query = CreateQuery(
      *conMDB,
      "SELECT CHARACTER_SET_NAME, COLLATION_NAME, IS_NULLABLE, COLUMN_DEFAULT FROM "
      "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = "
      ":tabelle AND UPPER(COLUMN_NAME) = :spalte;");
  query->param("tabelle").setText(UpperCaseAscii(table));
  query->param("spalte").setText(UpperCaseAscii(column));
  query->open();
  // A column the catalogue does not list throws. CompareColumns does not catch it, so the error
  // leaves the comparison.
  if (query->eof()) throw std::runtime_error("Spalte " + table + "." + column + " nicht gefunden");
  const std::string charSet = toolkit::FieldAsStringDef(*query, "CHARACTER_SET_NAME", "");
  const std::string collation = toolkit::FieldAsStringDef(*query, "COLLATION_NAME", "");
  const bool nullable = toolkit::FieldAsStringDef(*query, "IS_NULLABLE", "YES") == "YES";
  const vyndb::Field& columnDefault = query->fieldByName("COLUMN_DEFAULT");
  // The server's own rendering of the default: a quoted literal, NULL or an expression.
  const std::string defaultClause =
      columnDefault.isNull() ? std::string() : " DEFAULT " + columnDefault.asString();
  query->close();

  // Only the width changes: character set, collation, NULL rule and default stay.
  std::string sql = "ALTER TABLE " + QuotedMariaDBName(table) + " MODIFY COLUMN " +
                    QuotedMariaDBName(column) + " varchar(" + std::to_string(width) + ")";
  // The names are written unquoted into the statement, so only plain ones are taken; for any other
  // name the clause is left out.
  if (IsPlainName(charSet)) sql += " CHARACTER SET " + charSet;
  if (IsPlainName(collation)) sql += " COLLATE " + collation;
  sql += nullable ? " NULL" : " NOT NULL";
  sql += defaultClause + ";";
  if (bDebug) Message(TL::lvlDebug, "==> " + sql);
  TargetTableChanged(table);
  conMDB->execSQL(sql);
}

// Reads the column's Firebird definition from rdb$relation_fields joined with its domain in
// rdb$fields and builds the MariaDB definition: quoted name, type clause, NOT NULL and the
// rewritten default. A missing column, an unknown type or a default that cannot be rewritten
// throws, and AddMissingColumn reports that as an error for this column.
TDatenumzug::TAddedColumn TDatenumzug::MissingColumnDefinition(const std::string& table,
                                                               const std::string& column) {
  TAddedColumn added;
  bool notNull = false;
  std::string defaultSource;
  {
    auto query = CreateQuery(
        *conFDB,
        "SELECT FIRST 1 * FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = "
        "rf.rdb$field_source WHERE (UPPER(rf.rdb$field_name) = :column) AND "
        "(UPPER(rf.rdb$relation_name) = :tabelle);");
    query->param("column").setText(UpperCaseAscii(column));
    query->param("tabelle").setText(UpperCaseAscii(table));
    query->open();
    if (query->eof()) throw std::runtime_error("Feld " + table + "." + column + " nicht gefunden");
    TFirebirdColumn& definition = added.source;
    definition.type = toolkit::FieldAsIntegerDef(*query, "rdb$field_type", -1);
    definition.subType = toolkit::FieldAsIntegerDef(*query, "rdb$field_sub_type", 0);
    definition.length = toolkit::FieldAsIntegerDef(*query, "rdb$field_length", -1);
    definition.scale = toolkit::FieldAsIntegerDef(*query, "rdb$field_scale", 0);
    definition.precision = toolkit::FieldAsIntegerDef(*query, "rdb$field_precision", 0);
    definition.characterLength = toolkit::FieldAsIntegerDef(*query, "rdb$character_length", -1);
    definition.characterSet = toolkit::FieldAsIntegerDef(*query, "rdb$character_set_id", -1);
    // Only a flag of exactly 1 makes the column NOT NULL; a NULL flag, read as -1, leaves it
    // nullable.
    notNull = toolkit::FieldAsIntegerDef(*query, "rdb$null_flag", -1) == 1;
    // The clause text as Firebird keeps it, for example DEFAULT 'NOW', which MariaDBDefaultClause
    // parses; empty means no default.
    defaultSource = toolkit::FieldAsStringDef(*query, "rdb$default_source", "");
    query->close();
  }

  // The column keeps every value of the source: precision and scale, 64-bit integers, floating
  // point, binary content, long text; its name is quoted, since it may be a reserved word.
  const std::string typeClause = MariaDBTypeClause(added.source);
  if (typeClause.empty()) {
    throw std::runtime_error("Feldtyp " + table + "." + column + " = " +
                             std::to_string(added.source.type) + " unbekannt");
  }
  // For a BIGINT (type 16) with scale -4, a null flag of 1 and the default source DEFAULT 0, the
  // definition is the quoted name followed by DECIMAL(19,4), NOT NULL and DEFAULT 0.
  added.definition = QuotedMariaDBName(column) + typeClause;
  if (notNull) added.definition += " NOT NULL";
  if (!defaultSource.empty()) {
    const std::optional<std::string> defaultClause =
        MariaDBDefaultClause(defaultSource, added.source.type);
    if (!defaultClause) {
      throw std::runtime_error("Vorgabewert " + defaultSource + " von " + table + "." + column +
                               " kann nicht übernommen werden");
    }
    added.definition += " " + *defaultClause;
  }
  return added;
}

// Adds one source column to the target table, or in a check run only plans it. True means added or
// planned; false means the failure was reported. Exceptions that EndsTheRun selects are rethrown,
// and any other one ends only this column.
bool TDatenumzug::AddMissingColumn(const std::string& table, const std::string& column) {
  if (!bCheckRun) {
    Message(TL::lvlText, "Migriere Datenbankstruktur für Tabelle \"" + table + "." + column + "\"");
  }
  try {
    const TAddedColumn added = MissingColumnDefinition(table, column);
    if (bCheckRun) {
      // The check judges the column's values as the column that a copy would add takes them.
      oPlanned.Added[UpperCaseAscii(table)].push_back(
          DescribeAddedColumn(*conMDB, table, column, added.definition));
      Message(TL::lvlHint, "Tabelle " + table + " Spalte " + column + " würde in der MDB ergänzt.");
      return true;
    }
    Message(TL::lvlText,
            "Feldtyp " + std::to_string(added.source.type) + " \"" + table + "." + column + "\"");
    const std::string sql =
        "ALTER TABLE " + QuotedMariaDBName(table) + " ADD " + added.definition + ";";
    if (bDebug) Message(TL::lvlDebug, "==> " + sql);
    TargetTableChanged(table);
    conMDB->execSQL(sql);
    return true;
  } catch (const std::exception& e) {
    if (EndsTheRun(e)) throw;
    Message(TL::lvlError, "CopyTable \"" + table + "." + column + "\": " + e.what());
    return false;
  }
}
