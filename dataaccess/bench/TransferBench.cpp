// Measures the path the migration takes: a Firebird result read forwards row by row while one
// prepared MariaDB insert is executed per row. Prints rows per second and the peak resident
// memory, which must not grow with the number of rows.
//
//   dataaccess_bench [rows]        (default 50000; uses the local test servers)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/TestServers.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"

namespace {

std::vector<std::string> FbParams() { return vyndb::test::FirebirdParams("da_bench.fdb"); }

std::vector<std::string> MyParams(bool withDb) {
  return vyndb::test::MariaDBParams(withDb ? "da_bench" : "");
}

// Reads VmHWM, the peak resident set in KiB, from the Linux /proc/self/status. stol skips the
// blanks after the label and stops at " kB". The result is -1 when the line is missing.
long PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  // Gives the number of rows the Firebird table gets and the copy must reproduce; it defaults to
  // 50000.
  const int rows = argc > 1 ? std::stoi(argv[1]) : 50000;
  try {
    // Dropping first lets a database file left over from an earlier run not block the create.
    vyndb::DropFirebirdDatabase(FbParams());
    vyndb::CreateFirebirdDatabase(FbParams(), "ISO8859_1");
    auto fb = vyndb::Connection::Create(FbParams());
    fb->open();
    fb->execSQL(
        "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), "
        "ZEIT TIMESTAMP, BETRAG NUMERIC(15,2), CODE CHAR(10), NOTIZ BLOB SUB_TYPE TEXT)");

    auto start = std::chrono::steady_clock::now();
    auto fill =
        fb->createQuery("INSERT INTO BENCH VALUES (:id, :name, :zeit, :betrag, :code, :notiz)");
    for (int i = 1; i <= rows; ++i) {
      fill->param("id").setInteger(i);
      fill->param("name").setText("Einsatzstelle Müllerstraße " + std::to_string(i));
      // Day 1 + i % 28 stays valid in every month. For example, i = 13 gives 2023-02-14 13:00:00.
      fill->param("zeit").setValue(
          vyndb::DateTime{{2023, 1 + i % 12, 1 + i % 28}, {i % 24, 0, 0, 0}},
          vyndb::FieldType::ftTimeStamp);
      // i = 13 gives "13.50", sent as text into NUMERIC(15,2).
      fill->param("betrag").setText(std::to_string(i) + ".50");
      fill->param("code").setText("C" + std::to_string(i % 100));
      // Every tenth row carries a note and the rest are NULL, so the copy moves both kinds of BLOB
      // value.
      if (i % 10 == 0) {
        fill->param("notiz").setText("Notiz zu Zeile " + std::to_string(i));
      } else {
        fill->param("notiz").setNull();
      }
      fill->execute();
    }
    const double fillSeconds = Seconds(start);

    // A connection without a database drops and recreates da_bench. A second connection then works
    // inside it.
    auto server = vyndb::Connection::Create(MyParams(false));
    server->open();
    server->execSQL("DROP DATABASE IF EXISTS da_bench");
    server->execSQL("CREATE DATABASE da_bench CHARACTER SET utf8mb4");
    auto my = vyndb::Connection::Create(MyParams(true));
    my->open();
    my->execSQL(
        "CREATE TABLE BENCH (ID INT NOT NULL PRIMARY KEY, NAME VARCHAR(60), ZEIT DATETIME, "
        "BETRAG DECIMAL(15,2), CODE CHAR(10), NOTIZ LONGTEXT)");

    start = std::chrono::steady_clock::now();
    // The result is read forward one row at a time, and each row is inserted before the next is
    // fetched, so memory should not grow with the row count.
    auto src = fb->createQuery("SELECT * FROM BENCH;");
    auto ins = my->createQuery(
        "INSERT INTO BENCH (`ID`,`NAME`,`ZEIT`,`BETRAG`,`CODE`,`NOTIZ`) "
        "VALUES (:id,:name,:zeit,:betrag,:code,:notiz);");
    int copied = 0;
    for (src->open(); !src->eof(); src->next()) {
      for (int c = 0; c < src->fieldCount(); ++c) {
        const vyndb::Field& f = src->field(c);
        std::string name = f.name();
        // The lowercase copy of the column name, e.g. ID to id, names the insert parameter.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The Firebird column's category travels with the value, and it decides how MariaDB
        // receives it.
        ins->param(name).setValue(f.value(), f.type());
      }
      ins->execute();
      ++copied;
    }
    const double copySeconds = Seconds(start);

    std::printf("rows: %d\n", copied);
    std::printf("Firebird prepared insert: %.0f rows/s\n", rows / fillSeconds);
    std::printf("Firebird -> MariaDB copy (streamed read, prepared insert per row): %.0f rows/s\n",
                copied / copySeconds);
    std::printf("peak resident memory: %ld KiB\n", PeakRssKiB());

    // The open Firebird result is released before its connection closes and the database file is
    // dropped.
    src.reset();
    fb->close();
    vyndb::DropFirebirdDatabase(FbParams());
    my->execSQL("DROP DATABASE da_bench");
    // The exit status is 0 only when every row that was filled also arrived in MariaDB.
    return copied == rows ? 0 : 1;
  } catch (const vyndb::DatabaseError& e) {
    // Prints the error's class name, e.g. EFirebirdError, and the driver's message.
    std::fprintf(stderr, "%s: %s\n", e.className(), e.what());
    return 1;
  }
}
