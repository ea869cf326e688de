// The target's self-knowledge (TargetFacts.h) against the scripts that Erstanlage runs: the
// triggers of TRIGGER.sql, the identification rows of DEFAULT.sql and the ribbon table of DDL.sql.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "contract/TargetFacts.h"

namespace {

// Reads the script from CREATION_SQL_DIR in binary mode and removes every carriage return, so that
// the parsers and the replacement texts below can rely on "\n" line ends; a file that cannot be
// opened gives empty text.
std::string ReadScript(const std::string& name) {
  std::ifstream in(std::string(CREATION_SQL_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  std::erase(script, '\r');
  return script;
}

// Only leading spaces are removed, so "  IF x THEN" becomes "IF x THEN"; tabs and trailing spaces
// stay, and a blank line becomes "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(' ');
    lines.push_back(first == std::string::npos ? "" : line.substr(first));
  }
  return lines;
}

struct Trigger {
  std::string name, timing, event, table;
  std::vector<std::string> body;
};

// A header must match the whole pattern on one line; each later line up to the next header goes
// into the body of the last trigger, except DELIMITER lines and lines starting with "--", and
// lines before the first header are dropped.
std::vector<Trigger> ParseTriggers(const std::string& script) {
  static const std::regex kHead(
      R"(^CREATE TRIGGER (\w+) (BEFORE|AFTER) (INSERT|UPDATE) ON (\w+)$)");
  std::vector<Trigger> triggers;
  for (const std::string& line : Lines(script)) {
    std::smatch m;
    if (std::regex_match(line, m, kHead)) {
      triggers.push_back({m[1], m[2], m[3], m[4], {}});
    } else if (!triggers.empty() && !line.starts_with("DELIMITER") && !line.starts_with("--")) {
      triggers.back().body.push_back(line);
    }
  }
  return triggers;
}

// How a BEFORE INSERT trigger writes each NEW column, read from the IF conditions around its
// SET statements.
std::map<std::string, TTriggerArt> WrittenColumns(const Trigger& trigger) {
  static const std::regex kSet(R"(^SET NEW\.(\w+) = )");
  // One frame per open IF: id tells separate IF blocks apart, and inElse tells which branch the
  // following SET lines belong to.
  struct Frame {
    int id;
    std::string condition;
    bool inElse;
  };
  std::vector<Frame> frames;
  int nextId = 0;
  std::map<std::string, TTriggerArt> arts;
  std::map<std::string, std::set<std::pair<int, bool>>> conditionalSets;
  for (const std::string& line : trigger.body) {
    std::smatch m;
    if (line.starts_with("IF ") && line.ends_with(" THEN")) {
      frames.push_back({nextId++, line, false});
    } else if (line == "ELSE") {
      frames.back().inElse = true;
    } else if (line == "END IF;") {
      frames.pop_back();
    } else if (std::regex_search(line, m, kSet)) {
      const std::string column = m[1];
      const std::string self = "NEW." + column;
      // A SET starts out as Renumbered, and each enclosing IF is then examined: a condition
      // containing "NEW.X IS NULL OR NEW.X = ''" makes it AssignedWhenEmpty, and a bare "NEW.X IS
      // NULL" makes it FilledWhenNull, but never overrides AssignedWhenEmpty, whichever frame is
      // outer.
      TTriggerArt art = TTriggerArt::Renumbered;
      for (const Frame& frame : frames) {
        if (frame.condition.find(self + " IS NULL OR " + self + " = ''") != std::string::npos)
          art = TTriggerArt::AssignedWhenEmpty;
        else if (frame.condition.find(self + " IS NULL") != std::string::npos &&
                 art != TTriggerArt::AssignedWhenEmpty)
          art = TTriggerArt::FilledWhenNull;
      }
      // For an IF that sets the column in both branches, the THEN branch's SET records (id, false)
      // and is rated Overwritten for now; the ELSE branch's SET then finds (id, false) and turns
      // the rating into Renumbered. Only the innermost IF is considered.
      if (art == TTriggerArt::Renumbered && !frames.empty()) {
        // Set under another condition: a number only when both branches set it.
        conditionalSets[column].insert({frames.back().id, frames.back().inElse});
        const auto& sets = conditionalSets[column];
        art = sets.contains({frames.back().id, !frames.back().inElse}) ? TTriggerArt::Renumbered
                                                                       : TTriggerArt::Overwritten;
      }
      // A later SET of the same column replaces the rating of an earlier one.
      arts[column] = art;
    }
  }
  return arts;
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    // Only leading spaces are trimmed, so "A, B" gives "A" and "B".
    const auto first = item.find_first_not_of(' ');
    items.push_back(item.substr(first));
  }
  return items;
}

// What the journal trigger of `trigger` does against what TargetFacts says of its table.
void CompareJournalTrigger(const Trigger& trigger, std::vector<std::string>& drift) {
  // The INSERT must stand on one line with no parenthesis inside either list; a line that fails
  // the match is skipped, not reported.
  static const std::regex kInsert(R"(^INSERT INTO (\w+) \(([^)]*)\) VALUES \(([^)]*)\);$)");
  const TJournalSource* source = JournalSourceOf(trigger.table);
  const std::string where = trigger.name + ": ";
  if (source == nullptr) {
    drift.push_back(where + "writes the journal, but its table is no journal source");
    return;
  }
  bool optionRead = false, optionTested = false;
  std::set<std::string> written;
  for (const std::string& line : trigger.body) {
    // The option read and the IF test are matched as whole lines with the script's double quotes,
    // and each must appear somewhere in the body; their order is not checked.
    if (line == std::string("SELECT LEFT(WERT, 50) INTO sWert FROM OPTIONEN WHERE NAME = \"") +
                    kJournalOption + "\" LIMIT 1;")
      optionRead = true;
    if (line == "IF sWert = \"1\" THEN") optionTested = true;
    std::smatch m;
    if (!std::regex_match(line, m, kInsert) || m[1] != kJournalTable) continue;
    const std::vector<std::string> columns = SplitList(m[2]), values = SplitList(m[3]);
    // Columns and values are paired by position: TYP must take the source's literal in double
    // quotes, and any other column must take "NEW." followed by the column that
    // JournalSourceColumn names; a column that maps to nothing is reported.
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
      written.insert(columns[i]);
      const char* expected = JournalSourceColumn(*source, columns[i]);
      if (columns[i] == kJournalTypeColumn) {
        if (values[i] != std::string("\"") + source->Typ + "\"")
          drift.push_back(where + "TYP is " + values[i]);
      } else if (expected == nullptr || values[i] != std::string("NEW.") + expected) {
        drift.push_back(where + columns[i] + " takes " + values[i]);
      }
    }
  }
  // Of these journal columns, only those that JournalSourceColumn maps for this source are
  // required, so VON is required of RUECKMELDUNGEN but not of MASSNAHMEN.
  for (const char* column : {"ADD_TIMESTAMP", "ADD_USER", "EINSATZNUMMER", "VON", "EINTRAG",
                             "CHECKSUM", "ID", "VERLAUFID", "AN", "AUFTRAG", "ABSCHNITT"}) {
    if (JournalSourceColumn(*source, column) != nullptr && !written.contains(column))
      drift.push_back(where + "leaves out " + column);
  }
  if (!written.contains(kJournalTypeColumn)) drift.push_back(where + "writes no TYP");
  if (!optionRead || !optionTested)
    drift.push_back(where + "does not depend on the option " + kJournalOption + " = \"1\"");
}

// Every disagreement between the triggers of `script` and TargetFacts.
std::vector<std::string> Drift(const std::string& script) {
  std::vector<std::string> drift;
  // Keys keep the script's spelling; TriggerWritten below ignores case, but the contains lookup
  // for TargetFacts entries is exact.
  std::map<std::pair<std::string, std::string>, TTriggerArt> inScript;
  std::set<std::string> journalTriggerTables;
  for (const Trigger& trigger : ParseTriggers(script)) {
    // BEFORE INSERT triggers supply the written columns; an INSERT trigger of either timing counts
    // as a journal trigger when a body line starts the journal INSERT.
    if (trigger.event != "INSERT") continue;
    if (trigger.timing == "BEFORE") {
      for (const auto& [column, art] : WrittenColumns(trigger))
        inScript[{trigger.table, column}] = art;
    }
    const bool writesJournal = std::ranges::any_of(trigger.body, [](const std::string& line) {
      return line.starts_with(std::string("INSERT INTO ") + kJournalTable + " ");
    });
    if (writesJournal) {
      journalTriggerTables.insert(trigger.table);
      CompareJournalTrigger(trigger, drift);
    }
  }
  // Drift is checked both ways: a column that the script sets but TargetFacts rates otherwise
  // (None, when TargetFacts has no entry for it), and a TargetFacts entry that no BEFORE INSERT
  // trigger sets.
  for (const auto& [key, art] : inScript) {
    if (TriggerWritten(key.first, key.second) != art)
      drift.push_back(key.first + "." + key.second + " is written otherwise than TargetFacts says");
  }
  for (const TTriggerWrittenColumn& entry : kTriggerWrittenColumns) {
    if (!inScript.contains({entry.Table, entry.Column}))
      drift.push_back(std::string(entry.Table) + "." + entry.Column + " is written by no trigger");
  }
  for (const TJournalSource& source : kJournalSources) {
    if (!journalTriggerTables.contains(source.Table))
      drift.push_back(std::string(source.Table) + " has no journal trigger");
  }
  return drift;
}

// Replaces only the first occurrence; when the text is missing, the failure names it and the
// script is returned unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(TargetFactsTest, AgreesWithTheTriggersOfTheCreationScript) {
  const std::string script = ReadScript("TRIGGER.sql");
  // The assertion stops the test when the header pattern no longer finds all twelve triggers,
  // before Drift is judged on a partial parse.
  ASSERT_EQ(ParseTriggers(script).size(), 12u);
  EXPECT_EQ(Drift(script), std::vector<std::string>{});
}

// Each change of the script that the tool and the wizard would have to follow is named.
TEST(TargetFactsTest, NoticesEveryKindOfDrift) {
  const std::string script = ReadScript("TRIGGER.sql");
  const struct {
    std::string changed;
    std::string drift;
  } cases[] = {
      {Replaced(script, "  IF nMax IS NULL THEN\n    SET NEW.NUMMER = 1;\n  ELSE\n",
                "  IF NEW.NUMMER IS NULL THEN\n    SET NEW.NUMMER = 1;\n  ELSE\n"),
       "EINSATZABSCHNITTE.NUMMER is written otherwise than TargetFacts says"},
      {Replaced(script, "NEW.EINSATZNUMMER IS NULL OR NEW.EINSATZNUMMER = ''",
                "NEW.EINSATZNUMMER IS NULL"),
       "EINSAETZE.EINSATZNUMMER is written otherwise than TargetFacts says"},
      {Replaced(script, "    SET NEW.FREE_TIME = CURRENT_TIMESTAMP;\n",
                "    SET NEW.FREE_TIME = CURRENT_TIMESTAMP;\n    SET NEW.FREE_USER = USER();\n"),
       "AUFGABEN.FREE_USER is written otherwise than TargetFacts says"},
      {Replaced(script, "CREATE TRIGGER ON_FREE_FIX_INSERT BEFORE INSERT ON AUFGABEN",
                "CREATE TRIGGER ON_FREE_FIX_INSERT BEFORE UPDATE ON AUFGABEN"),
       "AUFGABEN.FREE_TIME is written by no trigger"},
      {Replaced(script, "NAME = \"RUMINETB\"", "NAME = \"RUMINETB2\""),
       "MASSNAHMEN_ETB: does not depend on the option RUMINETB = \"1\""},
      {Replaced(script, "\"Rückmeldung\"", "\"Rueckmeldung\""),
       "RUECKMELDUNGEN_ETB: TYP is \"Rueckmeldung\""},
      {Replaced(script, "NEW.MELDENDER, \"Rückmeldung\"", "NEW.ADD_USER, \"Rückmeldung\""),
       "RUECKMELDUNGEN_ETB: VON takes NEW.ADD_USER"},
      {Replaced(script,
                "TYP, EINTRAG, CHECKSUM) VALUES (NEW.ADD_TIME, NEW.ADD_USER, "
                "NEW.EINSATZNUMMER, \"Maßnahme\", NEW.EINTRAG, NEW.CHECKSUM)",
                "TYP, EINTRAG) VALUES (NEW.ADD_TIME, NEW.ADD_USER, NEW.EINSATZNUMMER, "
                "\"Maßnahme\", NEW.EINTRAG)"),
       "MASSNAHMEN_ETB: leaves out CHECKSUM"},
  };
  // Each change must produce exactly its one drift message and no other.
  for (const auto& c : cases) EXPECT_EQ(Drift(c.changed), std::vector<std::string>{c.drift});
}

TEST(TargetFactsTest, IdentificationAndTemplateRowAgreeWithTheCreationScripts) {
  const std::string defaults = ReadScript("DEFAULT.sql");
  for (const auto& [option, value] : {std::pair{kIdentityNameOption, kTargetIdentity.Name},
                                      std::pair{kIdentityVersionOption, kTargetIdentity.Version}}) {
    // Finds, for example, "VALUES ('DBNAME', 'VYN4MDB'," anywhere in DEFAULT.sql; the option and
    // the value must be in single quotes and followed by a comma.
    const std::string row = std::string("VALUES ('") + option + "', '" + value + "',";
    EXPECT_NE(defaults.find(row), std::string::npos) << row;
  }
  const std::string tables = ReadScript("DDL.sql");
  const auto start = tables.find(std::string("CREATE TABLE ") + kWizardTemplateTable + " (");
  ASSERT_NE(start, std::string::npos);
  // The definition runs up to the first ");" after CREATE TABLE; each column must start a line
  // after a tab and be followed by a space.
  const std::string definition = tables.substr(start, tables.find(");", start) - start);
  for (const char* column : {kWizardTemplateNameColumn, kWizardTemplateContentColumn})
    EXPECT_NE(definition.find(std::string("\n\t") + column + " "), std::string::npos) << column;
}

}  // namespace
