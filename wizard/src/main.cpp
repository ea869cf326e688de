#include <QApplication>

#include "ufrmmain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Umzugsassistent"));
  ApplyVynStyle(app);  // on failure the error is shown and the default look stays
  TfrmMigrate frmMigrate;
  frmMigrate.show();
  return app.exec();
}
