#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vyndb {
class Connection;
}

// What the MariaDB database that Erstanlage creates knows about itself, for Datenumzug and the
// wizard: the rows that identify it, the columns and rows that its triggers write, and the
// ribbon row that the wizard stores. Names are compared without regard to case. A test reads
// the creation tool's scripts and fails when they and this unit drift apart.

// The rows DBNAME and DBVERSION of OPTIONEN that identify a database of the product.
struct TDatabaseIdentity {
  const char* Name;     // WERT of DBNAME
  const char* Version;  // WERT of DBVERSION
};
inline constexpr const char* kIdentityNameOption = "DBNAME";
inline constexpr const char* kIdentityVersionOption = "DBVERSION";
// The Firebird database the move starts from, and the MariaDB database it ends in.
inline constexpr TDatabaseIdentity kSourceIdentity{"VAZIZO", "4.9.14"};
inline constexpr TDatabaseIdentity kTargetIdentity{"VYN4MDB", "2022.00.00"};

// Columns that the target's insert triggers write, and how.
enum class TTriggerArt {
  None,
  Renumbered,      // always numbered anew within the rows of the same incident
  FilledWhenNull,  // set by the trigger when the row brings NULL
  // A key that the trigger assigns anew when the row brings NULL or 0 (the product's
  // "assign a number"); the trigger compares with '', which a number 0 equals.
  AssignedWhenEmpty,
  Overwritten  // may be set by the trigger whatever the row brings
};
struct TTriggerWrittenColumn {
  const char* Table;
  const char* Column;
  TTriggerArt Art;
};
inline constexpr std::array<TTriggerWrittenColumn, 7> kTriggerWrittenColumns = {{
    {"EINSATZVERLAUF", "VERLAUFID", TTriggerArt::Renumbered},
    {"EINSATZABSCHNITTE", "NUMMER", TTriggerArt::Renumbered},
    {"EINSAETZE", "EINSATZNUMMER", TTriggerArt::AssignedWhenEmpty},
    {"LF_NACHRICHTEN", "NUMMER", TTriggerArt::FilledWhenNull},
    {"AUFGABEN", "FREE_TIME", TTriggerArt::FilledWhenNull},
    {"PATIENTEN", "EM_ID", TTriggerArt::Overwritten},
    {"PATIENTEN", "EM2_ID", TTriggerArt::Overwritten},
}};
TTriggerArt TriggerWritten(std::string_view table, std::string_view column);
// The column that groups the numbering of a renumbered column.
inline constexpr const char* kRenumberGroup = "EINSATZNUMMER";

// The journal, into which the triggers of MASSNAHMEN and RUECKMELDUNGEN write a row for every
// inserted row while the option RUMINETB (its first 50 characters) holds "1".
inline constexpr const char* kJournalTable = "EINSATZVERLAUF";
inline constexpr const char* kJournalTypeColumn = "TYP";
inline constexpr const char* kJournalOption = "RUMINETB";
struct TJournalSource {
  const char* Table;
  const char* Typ;      // the trigger's TYP of the journal row
  const char* Von;      // the column the trigger writes into VON, or none
  const char* Eintrag;  // the column the trigger writes into EINTRAG
};
inline constexpr std::array<TJournalSource, 2> kJournalSources = {{
    {"MASSNAHMEN", "Maßnahme", nullptr, "EINTRAG"},
    {"RUECKMELDUNGEN", "Rückmeldung", "MELDENDER", "MELDUNG"},
}};
// The column of the source table whose value the trigger writes into a journal column; none
// for TYP (a constant) and for the journal columns it leaves to their defaults.
const char* JournalSourceColumn(const TJournalSource& source, std::string_view journalColumn);
// The source whose trigger writes journal rows, or nullptr.
const TJournalSource* JournalSourceOf(std::string_view table);
// Whether TYP is the kind of journal row that a trigger writes.
bool IsJournalType(std::string_view typ);
// Whether the journal triggers write their rows now, judged by the server as the triggers judge
// the option.
bool JournalTriggersActive(vyndb::Connection& target);

// The row that the wizard stores after the copy (its ribbon template), replacing every row of
// that name.
inline constexpr const char* kWizardTemplateTable = "XMLCORE";
inline constexpr const char* kWizardTemplateNameColumn = "BEZEICHNUNG";
inline constexpr const char* kWizardTemplateContentColumn = "XML";
inline constexpr const char* kWizardTemplateName = "STANDARD";
