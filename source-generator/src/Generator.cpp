/*
 * Creates and fills the source tables through a vyndb connection and reports each finished table
 * with its row count and checksum. Generate issues every CREATE TABLE first. Then, per table, it
 * draws rows from a RowGenerator and streams them through a file-local TableInserter, which binds
 * them to one prepared INSERT, hashes them and commits in groups of kCommitGroup. Identity columns
 * are restarted after each table, and last a view over EINSATZMITTEL is created and counted.
 */
#include "Generator.h"

#include <stdexcept>

#include "vyndb/Text.h"
#include "vyndb/Transaction.h"

namespace sourcegen {

namespace {

// Rows per commit while a table is filled.
constexpr std::int64_t kCommitGroup = 20000;

// Builds the INSERT with quoted column names and named markers in column order. For a table T with
// columns A and B it yields INSERT INTO T ("A", "B") VALUES (:c0, :c1). The table name stays
// unquoted.
std::string InsertSql(const Table& table) {
  std::string sql = "INSERT INTO " + table.name + " (";
  std::string marks;
  for (size_t i = 0; i < table.columns.size(); ++i) {
    sql += (i ? ", \"" : "\"") + table.columns[i].name + "\"";
    marks += (i ? ", :c" : ":c") + std::to_string(i);
  }
  return sql + ") VALUES (" + marks + ")";
}

// Streams rows into one table with one prepared INSERT, committed in groups, and keeps a
// running checksum over the values it was given.
class TableInserter {
 public:
  TableInserter(vyndb::Connection& conn, const Table& table)
      : table_(table), insert_(conn.createQuery(InsertSql(table))), commits_(conn, kCommitGroup) {}

  void add(const std::vector<vyndb::Value>& row) {
    if (row.size() != table_.columns.size())
      throw std::runtime_error("Tabelle " + table_.name + ": falsche Spaltenzahl");
    auto& params = insert_->params();
    for (size_t i = 0; i < row.size(); ++i) {
      // Each value is hashed before the statement runs, so a row whose insert then fails has
      // already entered the checksum when the error is raised.
      HashValue(checksum_, row[i]);
      params[i].setValue(row[i], vyndb::FieldType::ftUnknown);
    }
    try {
      insert_->execute();
    } catch (const vyndb::DatabaseError& e) {
      throw std::runtime_error("Tabelle " + table_.name + " Zeile " + std::to_string(rows_ + 1) +
                               ": " + e.what());
    }
    ++rows_;
    commits_.count();
  }
  // Commits the rows left since the last full group; call it after the last add.
  void finish() { commits_.commit(); }
  std::int64_t rows() const { return rows_; }
  std::uint64_t checksum() const { return checksum_; }

 private:
  const Table& table_;
  std::unique_ptr<vyndb::Query> insert_;
  vyndb::GroupedCommit commits_;
  std::int64_t rows_ = 0;
  std::uint64_t checksum_ = 1469598103934665603ULL;
};

}  // namespace

// FNV-1a over a type tag and the value's bytes. The multiplier is the 64-bit FNV prime, and
// TableInserter's starting value is the matching offset basis.
void HashValue(std::uint64_t& h, const vyndb::Value& v) {
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ULL;
    }
  };
  // The variant's alternative index goes in first, so equal bytes held in different alternatives
  // still hash differently. A NULL contributes only this tag.
  unsigned char tag = static_cast<unsigned char>(v.index());
  mix(&tag, 1);
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          const std::string latin1 = vyndb::Latin1FromUtf8(x);
          mix(latin1.data(), latin1.size());
          // A zero byte ends each text and binary value, so adjacent values "ab","c" and "a","bc"
          // give different checksums.
          mix("\0", 1);
        } else if constexpr (std::is_same_v<T, vyndb::Binary>) {
          mix(x.bytes.data(), x.bytes.size());
          mix("\0", 1);
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
          mix(&x, sizeof x);
        } else if constexpr (std::is_same_v<T, vyndb::Date>) {
          int a[3] = {x.year, x.month, x.day};
          mix(a, sizeof a);
        } else if constexpr (std::is_same_v<T, vyndb::Time>) {
          int a[3] = {x.hour, x.minute, x.second};
          mix(a, sizeof a);
        } else if constexpr (std::is_same_v<T, vyndb::DateTime>) {
          int a[6] = {x.date.year, x.date.month,  x.date.day,
                      x.time.hour, x.time.minute, x.time.second};
          mix(a, sizeof a);
        }
      },
      v);
}

void Generate(vyndb::Connection& conn, const std::vector<SourceTable>& tables, const Scale& scale,
              const std::function<void(const ManifestEntry&)>& done) {
  for (const SourceTable& st : tables) conn.execSQL(FirebirdCreateTable(st.table));

  for (const SourceTable& st : tables) {
    std::int64_t n = RowCount(st, scale);
    TableInserter ins(conn, st.table);
    RowGenerator gen(st, scale);
    for (std::int64_t r = 0; r < n; ++r) ins.add(gen.next());
    ins.finish();
    // Identity values are r + 1 for rows 0 to n - 1, so n is the highest value written, and the
    // sequence restarts with it. Empty tables keep their sequence untouched.
    for (const Column& c : st.table.columns)
      if (c.identity && n > 0)
        conn.execSQL("ALTER TABLE " + st.table.name + " ALTER COLUMN \"" + c.name +
                     "\" RESTART WITH " + std::to_string(n));
    done(ManifestEntry{st.table.name, KindName(st.kind), ins.rows(), ins.checksum()});
  }

  // The view is created only after every table is filled, so the count sees the final
  // EINSATZMITTEL rows. Its manifest entry carries checksum 0.
  conn.execSQL(
      "CREATE VIEW V_EINSATZMITTEL_IM_DIENST (RUFNAME, STATUS, WACHE) AS "
      "SELECT RUFNAME, STATUS, WACHE FROM EINSATZMITTEL WHERE STATUS <> '6'");
  auto count = conn.createQuery("SELECT COUNT(*) FROM V_EINSATZMITTEL_IM_DIENST");
  count->open();
  done(ManifestEntry{"V_EINSATZMITTEL_IM_DIENST", "view", count->field(0).asInt64(), 0});
}

}  // namespace sourcegen
