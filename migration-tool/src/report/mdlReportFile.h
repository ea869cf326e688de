#pragma once

#include <cstdio>
#include <string>

// Creates FileName anew for the run's log or one of its reports and returns it open for
// writing. The file is readable by its owner alone (0600): it holds rows of the source. It is
// made as a new file beside FileName and renamed over it, so that an existing file is replaced,
// never cut and rewritten in place (another link to it keeps its content). A symbolic link in
// FileName's place is refused with an error and left as it is, its target untouched.
std::FILE* CreateRunFile(const std::string& fileName);

// A report file written line by line (CR LF) while a run goes on, so that no report has to be
// held in memory; created by CreateRunFile, raises when it cannot be written. Each line is
// written as VisibleText, so text from a database stays on its line.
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
  bool bWritten = false;  // a line has been written; a report without one is removed at the end
};
