/*
 * Creates the report file anew in binary mode and appends each line with CR LF. Opening or writing
 * failures raise runtime_error naming the file.
 */
#include "mdlReportFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

TReportFile::TReportFile(std::string fileName) : sFileName(std::move(fileName)) {
  fFile = std::fopen(sFileName.c_str(), "wb");
  if (fFile == nullptr) {
    throw std::runtime_error("E/A-Fehler: Datei \"" + sFileName +
                             "\" kann nicht erstellt werden: " + std::strerror(errno));
  }
}

TReportFile::~TReportFile() { std::fclose(fFile); }

void TReportFile::Add(const std::string& line) {
  const std::string text = line + "\r\n";
  // Flushing after each line keeps the lines already added on disk if the run stops later.
  if (std::fwrite(text.data(), 1, text.size(), fFile) != text.size() || std::fflush(fFile) != 0) {
    throw std::runtime_error("E/A-Fehler: Datei \"" + sFileName +
                             "\" kann nicht geschrieben werden");
  }
}
