#pragma once

#include <QPushButton>

#include "ConsoleView.h"
#include "pages/WizardPage.h"

// The creation page: its button starts Erstanlage, whose output the page shows live.
class CreationPage : public WizardPage {
  Q_OBJECT
 public:
  explicit CreationPage(QWidget* parent = nullptr);

  QWidget* firstControl() const override { return scButton1_; }
  QPushButton* scButton1() const { return scButton1_; }
  // Erstanlage's output, hidden until a run is started or followed.
  ConsoleView* console() const { return memoCreate; }

 private:
  QPushButton* scButton1_;
  ConsoleView* memoCreate;
};
