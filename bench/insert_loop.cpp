// Reference loop for the throughput benchmark: copies the rows of one MariaDB table into
// another with one prepared, auto-committed INSERT per row, written directly against
// MariaDB Connector/C. It shows what the one-insert-per-row design can reach at best.
//
//   insert-loop HOST PORT USER PASSWORD DATABASE SOURCE_TABLE TARGET_TABLE
//
// Prints "<rows> <seconds>" on success.
#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Prints the stage name and the connection's last error message to stderr, then ends the process
// with status 1; every failure path in this program that names a stage goes through here.
[[noreturn]] void Fail(MYSQL* db, const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, mysql_error(db));
  std::exit(1);
}

// argv[1] is the host, argv[2] the port (std::atoi, so text that is not a number gives 0), and
// argv[3] to argv[5] are user, password and database; once connected, the client character set is
// switched to utf8mb4.
MYSQL* Connect(char** argv) {
  MYSQL* db = mysql_init(nullptr);
  if (!mysql_real_connect(db, argv[1], argv[3], argv[4], argv[5], std::atoi(argv[2]), nullptr, 0))
    Fail(db, "connect");
  mysql_set_character_set(db, "utf8mb4");
  return db;
}

// For source fields A and B and target T this yields "INSERT INTO T (`A`,`B`) VALUES (?,?)":
// column names come from the result's field list in result order, and the table name is inserted
// as given.
std::string InsertStatement(MYSQL_RES* result, const std::string& table) {
  std::string columns, marks;
  for (unsigned i = 0; i < mysql_num_fields(result); ++i) {
    columns += (i ? ",`" : "`") + std::string(mysql_fetch_field_direct(result, i)->name) + "`";
    marks += i ? ",?" : "?";
  }
  return "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s HOST PORT USER PASSWORD DATABASE SOURCE_TABLE TARGET_TABLE\n",
                 argv[0]);
    return 2;
  }
  // Two connections are needed because mysql_use_result streams the rows, and the reader
  // connection cannot run another statement until every row has been fetched.
  MYSQL* reader = Connect(argv);
  MYSQL* writer = Connect(argv);
  const std::string select = std::string("SELECT * FROM ") + argv[6];
  if (mysql_real_query(reader, select.data(), select.size())) Fail(reader, "select");
  MYSQL_RES* rows = mysql_use_result(reader);
  if (!rows) Fail(reader, "use_result");

  MYSQL_STMT* insert = mysql_stmt_init(writer);
  const std::string sql = InsertStatement(rows, argv[7]);
  if (mysql_stmt_prepare(insert, sql.data(), sql.size())) Fail(writer, "prepare");

  const unsigned fields = mysql_num_fields(rows);
  // One bind, one length and one null flag per column, reused for every row; the binds hold
  // pointers into lengths and nulls, so these vectors must not be resized while the loop runs.
  std::vector<MYSQL_BIND> binds(fields);
  std::vector<unsigned long> lengths(fields);
  std::vector<char> nulls(fields);
  long long count = 0;
  const auto start = std::chrono::steady_clock::now();
  while (MYSQL_ROW row = mysql_fetch_row(rows)) {
    const unsigned long* sizes = mysql_fetch_lengths(rows);
    for (unsigned i = 0; i < fields; ++i) {
      binds[i] = MYSQL_BIND{};
      // Every value travels as its text form, and the server converts it to the target column's
      // type.
      binds[i].buffer_type = MYSQL_TYPE_STRING;
      binds[i].buffer = row[i];
      lengths[i] = sizes[i];
      binds[i].length = &lengths[i];
      // A NULL column arrives as a null pointer; the is_null flag makes the server store NULL
      // rather than empty text.
      nulls[i] = row[i] == nullptr;
      binds[i].is_null = &nulls[i];
    }
    // Binding is redone for each row because the buffers point into the row just fetched; any
    // failed bind or execute ends the program with status 1 and prints no count.
    if (mysql_stmt_bind_param(insert, binds.data()) || mysql_stmt_execute(insert)) {
      std::fprintf(stderr, "insert: %s\n", mysql_stmt_error(insert));
      return 1;
    }
    ++count;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld %.3f\n", count, seconds);
  mysql_stmt_close(insert);
  mysql_free_result(rows);
  mysql_close(writer);
  mysql_close(reader);
  return 0;
}
