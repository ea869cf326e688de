// Read rate of the source for the throughput benchmark: reads every row of each named table of a
// Firebird database through the project's data layer, as the migration does ("SELECT * FROM"),
// and takes each value's text form so that every byte is touched.
//
//   read-rate PORT DATABASE TABLE...      (Firebird server on 127.0.0.1, SYSDBA)
//
// Prints one line "<table> <rows> <seconds> <bytes>" per table.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "vyndb/Connection.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PORT DATABASE TABLE...\n", argv[0]);
    return 2;
  }
  try {
    auto source = vyndb::Connection::Create({"DriverID=FB", "Protocol=TCPIP",
                                             std::string("Database=") + argv[2], "Server=127.0.0.1",
                                             std::string("Port=") + argv[1], "User_Name=SYSDBA",
                                             "Password=quillbent", "CharacterSet=UTF8"});
    source->open();
    for (int t = 3; t < argc; ++t) {
      auto query = source->createQuery(std::string("SELECT * FROM ") + argv[t] + ";");
      long long rows = 0, bytes = 0;
      const auto start = std::chrono::steady_clock::now();
      for (query->open(); !query->eof(); query->next(), ++rows) {
        for (int i = 0; i < query->fieldCount(); ++i)
          bytes += static_cast<long long>(query->field(i).asString().size());
      }
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s %lld %.3f %lld\n", argv[t], rows, seconds, bytes);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
