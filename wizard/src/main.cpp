#include <QApplication>
#include <iostream>

#include "QtTexts.h"
#include "Theme.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/ProgramInfo.h"
#include "ufrmmain.h"

int main(int argc, char* argv[]) {
  // Answered before the window system is contacted, so that it works without a display.
  toolkit::SetCommandLine(argc, argv, {});
  if (auto exitCode = toolkit::AnswerInfoRequest(toolkit::kProgramDoc, std::cout)) return *exitCode;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Umzugsassistent"));
  InstallGermanQtTexts(app);
  ApplyVynStyle(app);  // on failure the error is shown and the default look stays
  TfrmMigrate frmMigrate;
  frmMigrate.show();
  return app.exec();
}
