#pragma once

#include <QStringList>

#include "ufrmmain.h"

// The wizard window with its message boxes and the desktop's file opener recorded instead of
// shown, so that tests can run it without anybody clicking OK.
class TestWindow : public TfrmMigrate {
 public:
  QStringList messages, errors, opened;
  QStringList pageAtMessage;  // the page shown when each message came

 protected:
  void ShowMessage(const QString& text) override {
    messages << text;
    pageAtMessage << pc->currentWidget()->objectName();
  }
  void ShowError(const QString& text) override { errors << text; }
  void OpenDocument(const QString& path) override { opened << path; }
};
