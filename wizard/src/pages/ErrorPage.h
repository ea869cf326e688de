#pragma once

#include <QPushButton>

#include "ConsoleView.h"
#include "pages/WizardPage.h"

// The error page after a failed copy: the copy's output and a button that opens its run log.
class ErrorPage : public WizardPage {
  Q_OBJECT
 public:
  // `runLog` is the file that the page's button opens.
  ErrorPage(const QString& runLog, QWidget* parent = nullptr);

  QWidget* firstControl() const override { return scButton3_; }
  // Shows `output`, scrolled to its end.
  void ShowOutput(const QString& output);
  QString output() const { return memoFehler->toPlainText(); }
  QPushButton* scButton3() const { return scButton3_; }

 private:
  ConsoleView* memoFehler;
  QPushButton* scButton3_;
};
