/*
 * Compares each target table's columns with those of its source table and can repair the target,
 * adding source-only columns and widening text columns that are too narrow. Run walks the
 * catalogue's target tables in order. For each table, CompareColumns pairs the columns, reports
 * the columns left behind and calls CompareColumn for each paired column, using the types that
 * each side's result shows. On a check run every change goes to a temporary copy made LIKE the
 * target table through TRepairTable, the catalogue cache is kept, and the added or widened columns
 * are recorded in oPlanned. On a real run the target table itself is altered and the catalogue is
 * told through Changed.
 */
#include "mdlStrukturabgleich.h"

#include <cctype>
#include <stdexcept>

#include "mdlServerFault.h"
#include "toolkit/QueryFields.h"

using TL = TMessageLevel;
using vyndb::FieldType;

namespace {

// A character set or collation name as the catalogue gives it: letters, digits and "_" only.
bool IsPlainName(const std::string& name) {
  // Guards the names that are spliced unquoted into ALTER TABLE; an empty or otherwise shaped name
  // is left out of the statement.
  if (name.empty()) return false;
  for (char ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  }
  return true;
}

bool IsTextCategory(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(FieldType::ftString) ||
         type == static_cast<std::uint8_t>(FieldType::ftWideString);
}

// "a,b,c", each name quoted.
std::string ColumnList(const TStringList& columns, std::string (*quote)(std::string_view)) {
  std::string list;
  // The separator is added only once the list holds something, so an empty input gives "".
  for (const std::string& column : columns) list += (list.empty() ? "" : ",") + quote(column);
  return list;
}

// The type and size that a statement's result shows for each of its columns.
std::vector<TFieldTypeSize> ShownTypes(vyndb::Connection& connection, const std::string& sql,
                                       TFieldTypeSize (*describe)(vyndb::FieldType, int)) {
  std::vector<TFieldTypeSize> types;
  auto probe = connection.createQuery(sql);
  probe->open();
  for (int i = 0; i < probe->fieldCount(); ++i) {
    // Gives one entry per result column, in the statement's column order, which callers rely on to
    // line the types up with their column lists.
    types.push_back(describe(probe->field(i).type(), probe->field(i).dataSize()));
  }
  probe->close();
  return types;
}

}  // namespace

TStrukturabgleich::TRepairTable::TRepairTable(vyndb::Connection& target, const std::string& table,
                                              bool trial, int number)
    : conTarget(target), sTable(table), bTrial(trial), iNumber(number) {}

std::string TStrukturabgleich::TRepairTable::Name() {
  // Outside a check run, repairs go to the target table itself.
  if (!bTrial) return QuotedMariaDBName(sTable);
  // Shadows no table of the target: the product has none of this name.
  if (!oTrial) {
    // Created on the first Name() call only, so a table that needs no change gets no copy; iNumber
    // keeps the copies of different tables apart, e.g. number 3 gives
    // Datenumzug_Strukturpruefung_3.
    oTrial = std::make_shared<TTemporaryTable>(
        conTarget, ("Datenumzug_Strukturpruefung_" + std::to_string(iNumber)).c_str(),
        "LIKE " + QuotedMariaDBName(sTable));
  }
  return oTrial->Name();
}

std::string TStrukturabgleich::TRepairTable::Repaired() const {
  // Unlike Name, never creates the copy: before any repair it names the target table, so reads see
  // the original columns.
  return oTrial ? oTrial->Name() : QuotedMariaDBName(sTable);
}

TStrukturabgleich::TStrukturabgleich(vyndb::Connection& source, vyndb::Connection& target,
                                     TKatalog& catalogue, TStrukturOptionen options,
                                     TMessageFunction message)
    : conSource(source),
      conTarget(target),
      oCatalogue(catalogue),
      oOptions(std::move(options)),
      fMessage(std::move(message)) {}

void TStrukturabgleich::Run() {
  const TStringList& tables = oCatalogue.TargetTables();
  Message(TL::lvlText, "Abgleich der Tabellenstruktur ...");
  const int count = static_cast<int>(tables.size());
  for (int p = 1; p <= count; ++p) {
    const std::string& table = tables[p - 1];
    ShowProgress("[" + PadNumber(p, 3) + "/" + PadNumber(count, 3) + "] Bearbeite Tabelle " +
                 table + " ...");
    // A target table without a source table stops the whole run rather than being skipped.
    if (!oCatalogue.SourceTable(table)) {
      throw std::runtime_error("Tabelle " + table +
                               " konnte in der Firebird-Datenbank nicht gefunden werden!");
    }
    CompareColumns(table);
  }
  Message(TL::lvlOK, "Abgleich der Tabellenstruktur abgeschlossen");
  Message(TL::lvlText, "");
  // Source-only tables are reported only after every target table has been compared.
  ReportSourceOnlyTables(oCatalogue, conSource, oOptions.SourceOnly, fMessage);
  Message(TL::lvlText, "");
}

void TStrukturabgleich::CompareColumns(const std::string& table) {
  // ++iTables gives each compared table its own number, so no two temporary copies share a name.
  TRepairTable repair(conTarget, table, oOptions.CheckRun, ++iTables);
  // Taken as a copy, because Changed below may erase the cached entry and the pairing is replaced
  // after repairs.
  TNamePairing columns = oCatalogue.Columns(table);
  TStringList targetColumns = oCatalogue.ColumnsOfTarget(QuotedMariaDBName(table));
  if (oOptions.FixMissingColumns && !columns.SourceOnly.empty()) {
    targetColumns = AddMissingColumns(table, columns, repair);
    // On a check run only the copy was altered, so the catalogue's cached pairing of the target
    // table stays right.
    if (!oOptions.CheckRun) oCatalogue.Changed(table);
    const std::optional<std::string> source = oCatalogue.SourceTable(table);
    // Re-pairs against the repaired table's columns, so an added column now sits in Paired instead
    // of SourceOnly; the source table exists because Run checked it.
    columns = PairNames(targetColumns, oCatalogue.ColumnsOfSource(*source));
  }
  ReportColumnsLeftBehind(table, columns);

  // Text widths count characters, as the catalogue declares them, whatever the character set's
  // bytes per character.
  const std::vector<TZielspalte> described = DescribeColumns(conTarget, repair.Repaired());
  TStringList paired, sourceColumns;
  // paired keeps the target order and is targetColumns with the unpaired names dropped;
  // sourceColumns runs parallel to it.
  for (const std::string& column : targetColumns) {
    if (const std::optional<std::string> sourceColumn = columns.SourceOf(column)) {
      paired.push_back(column);
      sourceColumns.push_back(*sourceColumn);
    }
  }
  std::vector<TFieldTypeSize> sourceTypes, targetTypes;
  if (!paired.empty()) {
    // Only the columns' descriptions are needed: fetching no source row spares the conversion
    // of a value into ISO8859_1, which fails for a character that set lacks.
    sourceTypes =
        ShownTypes(conSource,
                   "SELECT FIRST 0 " + ColumnList(sourceColumns, QuotedFirebirdName) + " FROM " +
                       QuotedFirebirdName(*oCatalogue.SourceTable(table)) + ";",
                   SourceFieldTypeSize);
    // Both statements list the columns in the order of paired, so index i of sourceTypes and
    // targetTypes describes the same column pair.
    targetTypes = ShownTypes(conTarget,
                             "SELECT " + ColumnList(paired, QuotedMariaDBName) + " FROM " +
                                 repair.Repaired() + " LIMIT 1;",
                             TargetFieldTypeSize);
  }
  std::size_t next = 0;
  for (const std::string& column : targetColumns) {
    // Walks targetColumns and paired side by side. Example: targetColumns [A,B,C] and paired
    // [A,C]. A matches index 0, B mismatches and is reported, and C matches index 1.
    if (next == paired.size() || paired[next] != column) {
      Message(TL::lvlError, "Tabelle " + table + " Spalte " + column + " nicht gefunden !");
      continue;
    }
    CompareColumn(table, column, sourceTypes[next], targetTypes[next], described, repair);
    ++next;
  }
  if (repair.Trial()) {
    // The check judges the values as the repaired columns take them, added ones and widened,
    // and the keys on the repaired copy.
    oPlanned.Trials[UpperCaseAscii(table)] = repair.Trial();
    // operator[] creates the table's list on first use. Only columns whose name or width differs
    // from the original target table are recorded, which means the added and widened ones.
    std::vector<TZielspalte>& planned = oPlanned.Columns[UpperCaseAscii(table)];
    const std::vector<TZielspalte> before = DescribeColumns(conTarget, QuotedMariaDBName(table));
    for (const TZielspalte& column : DescribeColumns(conTarget, repair.Repaired())) {
      bool same = false;
      for (const TZielspalte& old : before) {
        same = same || (old.Name == column.Name && old.MaxChars == column.MaxChars);
      }
      if (!same) planned.push_back(column);
    }
  }
}

TStringList TStrukturabgleich::AddMissingColumns(const std::string& table,
                                                 const TNamePairing& columns,
                                                 TRepairTable& repair) {
  // Of two source-only columns that differ only in case the first is added; the second then
  // stays behind as its case twin.
  TStringList added;
  for (const std::string& column : columns.SourceOnly) {
    if (ContainsName(added, column)) continue;
    if (AddMissingColumn(table, column, repair)) added.push_back(column);
  }
  // Reads the repaired table back, so later steps see only the columns the server really holds; a
  // column whose addition failed is absent.
  return oCatalogue.ColumnsOfTarget(repair.Repaired());
}

void TStrukturabgleich::ReportColumnsLeftBehind(const std::string& table,
                                                const TNamePairing& columns) {
  const std::optional<std::string> source = oCatalogue.SourceTable(table);
  // The pairing passed in reflects any repairs, so a column that was just added no longer counts
  // as left behind.
  for (TColumnLeftBehind& column : ::ColumnsLeftBehind(conSource, table, *source, columns)) {
    Message(TL::lvlHint,
            "Tabelle " + table + " Spalte " + column.column + " " + column.Reason() + ": " +
                std::to_string(column.values) + " Werte werden nicht übernommen" +
                (column.takenInstead.empty() ? " (-fixmissingcolumns ergänzt die Spalte)" : ""));
    // Moved only after the message, which reads its fields.
    vColumnsLeftBehind.push_back(std::move(column));
  }
}

void TStrukturabgleich::CompareColumn(const std::string& table, const std::string& column,
                                      TFieldTypeSize sourceType, TFieldTypeSize targetType,
                                      const std::vector<TZielspalte>& described,
                                      TRepairTable& repair) {
  const std::string prefix = "Tabelle " + table + " Spalte " + column;
  for (const TZielspalte& shown : described) {
    // Replaces a text column's shown size with its declared character count; a negative MaxChars
    // leaves the shown size.
    if (SameName(shown.Name, column) && shown.MaxChars >= 0 && IsTextCategory(targetType.DataType))
      targetType.Size = static_cast<std::int32_t>(shown.MaxChars);
  }

  if (oOptions.Debug) {
    Message(TL::lvlDebug,
            prefix + ": FDB " + sourceType.ToText() + " --- MDB " + targetType.ToText());
  }
  // Incompatible types are reported, and the width is then not checked.
  if (!FieldTypesCompatible(sourceType.DataType, targetType.DataType)) {
    Message(TL::lvlError, prefix + " Datentypen stimmen nicht überein: FDB = " +
                              sourceType.ToText() + " <> " + targetType.ToText() + " = MDB !");
    return;
  }
  // A BIGINT needs room for its longest value, not for its 8 bytes.
  const std::int32_t requiredWidth = RequiredTextWidth(sourceType);
  // Non-text target columns and columns that are already wide enough need nothing. Example: a
  // required width of 20 against varchar(10) goes on to the width handling.
  if (!IsTextCategory(targetType.DataType) || targetType.Size >= requiredWidth) return;
  if (!oOptions.FixWidths) {
    Message(TL::lvlError, prefix + " Feldgröße der MDB ist kleiner als in der FDB.");
    return;
  }
  if (!oOptions.CheckRun) {
    Message(TL::lvlHint, prefix +
                             " Feldgröße der MDB wird automatisch angepasst, da diese kleiner "
                             "als in der FDB ist.");
  }
  // A real run announces the widening beforehand, while a check run reports it only after the
  // statement succeeded on the copy.
  if (WidenTextColumn(table, column, requiredWidth, repair) && oOptions.CheckRun) {
    Message(TL::lvlHint, prefix + " Feldgröße der MDB würde auf " + std::to_string(requiredWidth) +
                             " Zeichen angepasst.");
  }
}

bool TStrukturabgleich::WidenTextColumn(const std::string& table, const std::string& column,
                                        std::int32_t width, TRepairTable& repair) {
  try {
    // Comparing upper-case names on both sides finds the column whatever case the catalogue keeps.
    auto query = conTarget.createQuery(
        "SELECT CHARACTER_SET_NAME, COLLATION_NAME, IS_NULLABLE, COLUMN_DEFAULT FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = "
        ":tabelle AND UPPER(COLUMN_NAME) = :spalte;");
    query->param("tabelle").setText(UpperCaseAscii(table));
    query->param("spalte").setText(UpperCaseAscii(column));
    query->open();
    // The throw is caught below and reported like a failed ALTER.
    if (query->eof())
      throw std::runtime_error("Spalte " + table + "." + column + " nicht gefunden");
    const std::string charSet = toolkit::FieldAsStringDef(*query, "CHARACTER_SET_NAME", "");
    const std::string collation = toolkit::FieldAsStringDef(*query, "COLLATION_NAME", "");
    const bool nullable = toolkit::FieldAsStringDef(*query, "IS_NULLABLE", "YES") == "YES";
    const vyndb::Field& columnDefault = query->fieldByName("COLUMN_DEFAULT");
    // The server's own rendering of the default: a quoted literal, NULL or an expression.
    const std::string defaultClause =
        columnDefault.isNull() ? std::string() : " DEFAULT " + columnDefault.asString();
    query->close();

    // Only the width changes: character set, collation, NULL rule and default stay.
    std::string sql = "ALTER TABLE " + repair.Name() + " MODIFY COLUMN " +
                      QuotedMariaDBName(column) + " varchar(" + std::to_string(width) + ")";
    if (IsPlainName(charSet)) sql += " CHARACTER SET " + charSet;
    if (IsPlainName(collation)) sql += " COLLATE " + collation;
    // Example result: ALTER TABLE `t` MODIFY COLUMN `c` varchar(40) CHARACTER SET utf8mb4 COLLATE
    // utf8mb4_general_ci NOT NULL DEFAULT 'x';
    sql += nullable ? " NULL" : " NOT NULL";
    sql += defaultClause + ";";
    if (oOptions.Debug && !oOptions.CheckRun) Message(TL::lvlDebug, "==> " + sql);
    conTarget.execSQL(sql);
    // Only a real run altered the target table, so only then must the cached pairing be dropped.
    if (!oOptions.CheckRun) oCatalogue.Changed(table);
    return true;
  } catch (const std::exception& e) {
    // Errors that EndsTheRun picks are rethrown; any other error ends only the widening of this
    // column.
    if (EndsTheRun(e)) throw;
    // The column keeps its width: values longer than it are refused with their rows.
    Message(TL::lvlError, "Tabelle " + table + " Spalte " + column +
                              " Feldgröße der MDB kann nicht angepasst werden: " + e.what());
    return false;
  }
}

TStrukturabgleich::TAddedColumn TStrukturabgleich::MissingColumnDefinition(
    const std::string& table, const std::string& column) {
  TAddedColumn added;
  bool notNull = false;
  std::string defaultSource;
  {
    // The names as the source holds them: "Ort" and "ORT" are two columns there.
    auto query = conSource.createQuery(
        "SELECT FIRST 1 * FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = "
        "rf.rdb$field_source WHERE (rf.rdb$field_name = :column) AND "
        "(rf.rdb$relation_name = :tabelle);");
    // Both parameters are bound in the source's exact spelling, not in upper case.
    query->param("column").setText(column);
    query->param("tabelle").setText(*oCatalogue.SourceTable(table));
    query->open();
    if (query->eof()) throw std::runtime_error("Feld " + table + "." + column + " nicht gefunden");
    TFirebirdColumn& definition = added.source;
    // Values missing from the catalogue fall back to -1 or 0.
    definition.type = toolkit::FieldAsIntegerDef(*query, "rdb$field_type", -1);
    definition.subType = toolkit::FieldAsIntegerDef(*query, "rdb$field_sub_type", 0);
    definition.length = toolkit::FieldAsIntegerDef(*query, "rdb$field_length", -1);
    definition.scale = toolkit::FieldAsIntegerDef(*query, "rdb$field_scale", 0);
    definition.precision = toolkit::FieldAsIntegerDef(*query, "rdb$field_precision", 0);
    definition.characterLength = toolkit::FieldAsIntegerDef(*query, "rdb$character_length", -1);
    definition.characterSet = toolkit::FieldAsIntegerDef(*query, "rdb$character_set_id", -1);
    // Only a null flag of exactly 1 makes the added column NOT NULL.
    notNull = toolkit::FieldAsIntegerDef(*query, "rdb$null_flag", -1) == 1;
    defaultSource = toolkit::FieldAsStringDef(*query, "rdb$default_source", "");
    query->close();
  }

  // The column keeps every value of the source: precision and scale, 64-bit integers, floating
  // point, binary content, long text; its name is quoted, since it may be a reserved word.
  const std::string typeClause = MariaDBTypeClause(added.source);
  // A Firebird type with no MariaDB clause ends this column with an error that names the type
  // number.
  if (typeClause.empty()) {
    throw std::runtime_error("Feldtyp " + table + "." + column + " = " +
                             std::to_string(added.source.type) + " unbekannt");
  }
  added.definition = QuotedMariaDBName(column) + typeClause;
  if (notNull) added.definition += " NOT NULL";
  if (!defaultSource.empty()) {
    const std::optional<std::string> defaultClause =
        MariaDBDefaultClause(defaultSource, added.source.type);
    // A default that cannot be converted stops the column rather than adding it without its
    // default.
    if (!defaultClause) {
      throw std::runtime_error("Vorgabewert " + defaultSource + " von " + table + "." + column +
                               " kann nicht übernommen werden");
    }
    added.definition += " " + *defaultClause;
  }
  return added;
}

bool TStrukturabgleich::AddMissingColumn(const std::string& table, const std::string& column,
                                         TRepairTable& repair) {
  if (!oOptions.CheckRun) {
    Message(TL::lvlText, "Migriere Datenbankstruktur für Tabelle \"" + table + "." + column + "\"");
  }
  try {
    const TAddedColumn added = MissingColumnDefinition(table, column);
    if (!oOptions.CheckRun) {
      Message(TL::lvlText,
              "Feldtyp " + std::to_string(added.source.type) + " \"" + table + "." + column + "\"");
    }
    // The check run sends the copy's statement to the temporary copy of the table, so that the
    // server judges it with the columns added before it.
    const std::string sql = "ALTER TABLE " + repair.Name() + " ADD " + added.definition + ";";
    if (oOptions.Debug && !oOptions.CheckRun) Message(TL::lvlDebug, "==> " + sql);
    // On a real run, repair.Name() is the target table itself.
    conTarget.execSQL(sql);
    if (oOptions.CheckRun) {
      Message(TL::lvlHint, "Tabelle " + table + " Spalte " + column + " würde in der MDB ergänzt.");
    }
    // true makes AddMissingColumns count the column as added.
    return true;
  } catch (const std::exception& e) {
    if (EndsTheRun(e)) throw;
    Message(TL::lvlError, "CopyTable \"" + table + "." + column + "\": " + e.what());
    // Returns false, so the column is not counted as added and is absent from the columns read
    // back from the repaired table.
    return false;
  }
}
