#pragma once

#include <QWidget>

// A page of the wizard window: it builds and owns its controls at the places the layout gives
// them, and knows which of them takes the keyboard focus when the page is shown.
class WizardPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  // The control that takes the keyboard focus when the page comes on screen.
  virtual QWidget* firstControl() const = 0;
};
