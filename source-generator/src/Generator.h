#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Schema.h"
#include "vyndb/Connection.h"
#include "vyndb/Value.h"

namespace sourcegen {

// What a table of the source database is there for.
enum class TableKind { Target, Deprecated, Ignored, Custom };
const char* KindName(TableKind kind);

struct SourceTable {
  Table table;
  TableKind kind = TableKind::Target;
};

// Row counts that follow from the scale: `rows` is spread over the four bulk tables
// (journal, GPS history, status telegrams, resource assignments). A journal size given
// apart from the scale (`journalRows` >= 0) leaves the rest to the other three.
struct Scale {
  explicit Scale(std::int64_t rows, std::int64_t journalRows = -1);
  std::int64_t rows, incidents, patients, journal, gps, fms, assignments, measures, feedback,
      sections;
};

// The source's tables: the target tables as a grown installation has them (some text columns
// wider, installation-specific columns in EINSATZMITTEL) plus deprecated, ignored and
// self-made tables.
std::vector<SourceTable> BuildSourceTables(const std::vector<Table>& target);

// Number of rows that Generate writes into a table.
std::int64_t RowCount(const SourceTable& table, const Scale& scale);

// Value of one column of row r (counted from 0); rows are generated in order per table with
// `rng` seeded from the table name. Text is UTF-8; every character exists in ISO 8859-1.
class RowGenerator {
 public:
  RowGenerator(const SourceTable& table, const Scale& scale);
  std::vector<vyndb::Value> next();

 private:
  vyndb::Value generic(const Column& col, std::int64_t r);
  void specialise(std::vector<vyndb::Value>& row, std::int64_t r);
  std::uint64_t rand();
  double unit();
  std::int64_t pick(std::int64_t n) { return static_cast<std::int64_t>(rand() % n); }
  void set(std::vector<vyndb::Value>& row, const char* column, vyndb::Value v);

  const SourceTable& src_;
  const Scale& scale_;
  std::uint64_t state_;
  std::int64_t r_ = 0;
};

// Incidents are spread over the years 2019 to 2024.
inline constexpr int kFirstYear = 2019;
inline constexpr int kYears = 6;

// Incident number of incident i (0 <= i < incidents): numbered year * 1000000 + n within each
// year.
std::int64_t IncidentNumber(std::int64_t i, const Scale& scale);
// Opening time of incident i, in seconds since 1970, spread over its year.
std::int64_t IncidentTime(std::int64_t i, const Scale& scale);

struct ManifestEntry {
  std::string name;
  std::string kind;  // target, deprecated, ignored, custom, view
  std::int64_t rows = 0;
  std::uint64_t checksum = 0;
};

// Creates every table, fills it, adds the view and settles the identity sequences.
// Reports each finished table through `done`.
void Generate(vyndb::Connection& conn, const std::vector<SourceTable>& tables, const Scale& scale,
              const std::function<void(const ManifestEntry&)>& done);

// Checksum of one value as the manifest accumulates it per table: text is counted in its
// ISO 8859-1 form.
void HashValue(std::uint64_t& hash, const vyndb::Value& value);

}  // namespace sourcegen
