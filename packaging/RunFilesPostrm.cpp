// Writes the maintainer script postrm of the tools' package, which owns the programs' directory:
// a purge removes every file that the programs write beside themselves (Datenumzug's run logs
// and reports of each kind of run, the files of the wizard's tool runs) and then the directory.
// Run at build time, so that the script takes the names from the lists the programs use.
// Usage: RunFilesPostrm PROGRAM_DIR OUTPUT   (or PROGRAM_DIR --names: the names, one a line)
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "RunNames.h"
#include "contract/RunFiles.h"

namespace {

std::vector<std::string> FilesBesidePrograms() {
  std::vector<std::string> names;
  for (const TRunKind kind : TRunFiles::kKinds)
    for (const std::string& name : TRunFiles::Of(kind).Names()) names.push_back(name);
  for (const char* run : runnames::kAll)
    for (const char* suffix : runnames::kFileSuffixes) names.push_back(std::string(run) + suffix);
  return names;
}

// The script; the names are plain words, dots and underscores, safe inside single quotes.
std::string Script(const std::string& programDir) {
  std::string list;
  for (const std::string& name : FilesBesidePrograms()) list += " \\\n    '" + name + "'";
  return R"(#!/bin/sh
# Made at build time from the programs' own lists of the files they write beside themselves.
set -e
dir="${DPKG_ROOT:-})" +
         programDir + R"("
remove_run_files() {
  for name in)" +
         list + R"(; do
    # A report is written as a hidden sibling first; a run that died leaves it behind.
    rm -f "$dir/$name" "$dir/.$name".*
  done
}
# A plain removal keeps them; dpkg leaves the directory until the purge has emptied it.
if [ "$1" = purge ]; then
  remove_run_files
  if [ -d "$dir" ]; then rmdir --ignore-fail-on-non-empty "$dir"; fi
fi
exit 0
)";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: RunFilesPostrm PROGRAMMVERZEICHNIS AUSGABEDATEI|--names\n";
    return 2;
  }
  const std::string output = argv[2];
  if (output == "--names") {
    for (const std::string& name : FilesBesidePrograms()) std::cout << name << '\n';
    return 0;
  }
  std::ofstream(output, std::ios::binary) << Script(argv[1]);
  return ::chmod(output.c_str(), 0755) == 0 ? 0 : 1;
}
