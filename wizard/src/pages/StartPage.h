#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "RootLogin.h"
#include "pages/WizardPage.h"

// The start page: settles the password of MariaDB's root, either a new one typed twice or the
// existing one.
class StartPage : public WizardPage {
  Q_OBJECT
 public:
  explicit StartPage(QWidget* parent = nullptr);

  QWidget* firstControl() const override;
  // The account of the case the probe found (with the server's `reason` when it could not be
  // asked); without root rights the page's controls are disabled, so that nothing can be changed.
  void ShowRootAccess(RootAccess access, const QString& reason = {});
  QString rootAccessText() const { return Label24->text(); }
  // Existing-password mode: the panel covers the new-password fields, which are hidden so that
  // neither the keyboard focus nor Tab can reach them; the panel's field takes the focus.
  void ShowExistingPasswordMode();
  bool asksExistingPassword() const { return !Panel_password->isHidden(); }

  // The new password and its repetition, the existing password and the button that goes on.
  QLineEdit* pw1() const { return pw1_; }
  QLineEdit* pw2() const { return pw2_; }
  QLineEdit* pw_root() const { return pw_root_; }
  QPushButton* btnnext() const { return btnnext_; }

 private:
  QLabel *Label24, *Label5, *Label4, *Label25;
  QLineEdit *pw1_, *pw2_, *pw_root_;
  QFrame* Panel_password;
  QPushButton* btnnext_;
};
