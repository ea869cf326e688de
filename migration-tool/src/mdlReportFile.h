#pragma once

#include <cstdio>
#include <string>

// A report file written line by line (CR LF) while a run goes on, so that no report has to be
// held in memory; created anew, raises when it cannot be written.
class TReportFile {
 public:
  explicit TReportFile(std::string fileName);
  ~TReportFile();
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;
  void Add(const std::string& line);
  const std::string& FileName() const { return sFileName; }

 private:
  std::string sFileName;
  std::FILE* fFile = nullptr;
};
