// vyn-sourcegen: creates a Firebird 3 database that looks like a grown installation of the
// product (DBNAME VAZIZO, DBVERSION 4.9.14) as the source of a migration.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "Run.h"

#ifndef VYN_DEFAULT_DDL
#define VYN_DEFAULT_DDL "creation-tool/sql/DDL.sql"
#endif

namespace {

void Usage() {
  std::cerr << "Aufruf: vyn-sourcegen --database <Datei> [--rows N] [--journal-rows N]\n"
               "                     [--ddl <DDL.sql>]\n"
               "                     [--manifest <Datei>] [--server 127.0.0.1] [--port 3050]\n"
               "                     [--user SYSDBA] [--password ...]\n"
               "Legt die Firebird-Datenbank neu an (eine vorhandene wird ersetzt) und schreibt\n"
               "je Tabelle eine Zeile 'table<TAB>Name<TAB>Art<TAB>Zeilen<TAB>Prüfsumme'.\n";
}

}  // namespace

int main(int argc, char** argv) {
  sourcegen::ConnectInfo info;
  // journalRows -1 keeps the default shares; Scale later raises any rows value below 100.
  std::int64_t rows = 1000, journalRows = -1;
  std::string ddlPath = VYN_DEFAULT_DDL, manifestPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value; a flag given last prints usage and exits with
    // 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--database")
      info.database = value();
    else if (a == "--rows")
      rows = std::stoll(value());
    else if (a == "--journal-rows")
      journalRows = std::stoll(value());
    else if (a == "--ddl")
      ddlPath = value();
    else if (a == "--manifest")
      manifestPath = value();
    else if (a == "--server")
      info.server = value();
    else if (a == "--port")
      info.port = std::stoi(value());
    else if (a == "--user")
      info.user = value();
    else if (a == "--password")
      info.password = value();
    else {
      // An unknown argument is a usage error with exit code 2, like a missing value or a missing
      // database.
      Usage();
      return 2;
    }
  }
  // --database is the only required option.
  if (info.database.empty()) {
    Usage();
    return 2;
  }

  try {
    auto started = std::chrono::steady_clock::now();
    std::string manifest = sourcegen::CreateSourceDatabase(info, rows, ddlPath, journalRows);
    if (manifestPath.empty()) {
      std::cout << manifest;
    } else {
      // Overwrites an existing file, and binary mode keeps the manifest's LF line endings as
      // written.
      std::ofstream out(manifestPath, std::ios::binary | std::ios::trunc);
      out << manifest;
      // The stream state is checked after writing, so a failed open is reported as well as a
      // failed write.
      if (!out) throw std::runtime_error("Manifest nicht schreibbar: " + manifestPath);
    }
    // Timing and status go to stderr, so stdout carries only the manifest.
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "vyn-sourcegen: " << info.database << " in " << secs << " s\n";
  } catch (const std::exception& e) {
    // Any exception, whether from parsing, the database or the manifest file, ends with exit code
    // 1.
    std::cerr << "vyn-sourcegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
