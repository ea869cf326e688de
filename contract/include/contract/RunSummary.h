#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/RunFiles.h"

// The summary that Datenumzug writes beside its logs (TRunFiles::Summary) when a run reaches its
// end: one flat JSON object of counts, verdicts and file names, from which the wizard learns the
// run's results without reading the tool's sentences. A run that ends early (an abort) leaves
// none, so a missing summary means that the run did not reach its end.

// The keys, shared by the tool that writes them and the wizard that reads them.
namespace summary_key {
inline constexpr const char* kRun = "run";  // "copy", "check" or "proof"
inline constexpr const char* kExitCode = "exitCode";
inline constexpr const char* kRunLog = "runLog";  // file names, beside the tool
inline constexpr const char* kReport = "report";
inline constexpr const char* kSummaryLine = "summaryLine";  // the report's closing line, to show
// The copy and the check
inline constexpr const char* kRefusedRows = "refusedRows";
inline constexpr const char* kTablesWithRefusedRows = "tablesWithRefusedRows";
inline constexpr const char* kColumnsLeftBehind = "columnsLeftBehind";
inline constexpr const char* kChangedValues = "changedValues";
inline constexpr const char* kKeysReplaced = "keysReplaced";
// The copy
inline constexpr const char* kTablesWithDifferentCount = "tablesWithDifferentCount";
inline constexpr const char* kChangedColumns = "changedColumns";
// The check
inline constexpr const char* kTablesNotCopied = "tablesNotCopied";
inline constexpr const char* kOrphans = "orphans";
inline constexpr const char* kCopyTakesAll = "copyTakesAll";
// The first report lines that name a refused row or a column left behind, to show.
inline constexpr const char* kFirstLosses = "firstLosses";
// The proof
inline constexpr const char* kPassed = "passed";
inline constexpr const char* kRowsCompared = "rowsCompared";
inline constexpr const char* kValuesCompared = "valuesCompared";
inline constexpr const char* kDifferences = "differences";
}  // namespace summary_key

// The value of kRun for a kind of run.
const char* RunName(TRunKind kind);

// How many of the first losses a check keeps for its summary.
inline constexpr std::size_t kFirstLossesKept = 10;

// The summary's members in the order first set; setting a key again replaces its value.
class TRunSummary {
 public:
  void SetNumber(std::string_view key, std::int64_t number);
  void SetFlag(std::string_view key, bool flag);
  // Texts are UTF-8; a byte that is no part of a valid UTF-8 character becomes U+FFFD.
  void SetText(std::string_view key, std::string_view text);
  void SetTexts(std::string_view key, const std::vector<std::string>& texts);

  // The object as JSON text, control characters escaped, ended by a line feed.
  std::string Json() const;

 private:
  void Set(std::string_view key, std::string json);
  std::vector<std::pair<std::string, std::string>> members_;  // key, value as JSON
};
