#pragma once

#include <QStringList>

#include "ufrmmain.h"

// The wizard window with its message boxes recorded instead of shown, so that tests can run it
// without anybody clicking OK.
class TestWindow : public TfrmMigrate {
 public:
  QStringList messages, errors;
  QStringList pageAtMessage;  // the page shown when each message came
  QStringList questions;
  bool answer = true;  // to every question

 protected:
  void ShowMessage(const QString& text) override {
    messages << text;
    pageAtMessage << currentPage()->objectName();
  }
  void ShowError(const QString& text) override { errors << text; }
  bool Confirm(const QString& text) override {
    questions << text;
    return answer;
  }
};

// The control of `window` named `name`; the test program stops when there is none.
template <typename T = QWidget>
T* Named(const QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QLatin1String(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

// The same window without the probe of the MariaDB server when it is first shown.
class UnprobedWindow : public TestWindow {
 protected:
  void showEvent(QShowEvent* event) override { QWidget::showEvent(event); }  // NOLINT
};
