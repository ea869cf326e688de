/*
 * Builds the start page in two overlapping layouts. One holds the new-password fields with their
 * texts; the other is a panel, hidden at first, that asks for root's existing password and lies
 * over the same area. ShowRootAccess writes the status text and turns input on or off.
 * ShowExistingPasswordMode switches to the panel, and firstControl follows whichever layout is
 * showing.
 */
#include "pages/StartPage.h"

#include <algorithm>

#include "Controls.h"

StartPage::StartPage(QWidget* parent) : WizardPage(parent) {
  setObjectName(QStringLiteral("TabStart"));
  Heading(this, "rufnamelabel", 26, 16, 293, 30, QStringLiteral("Willkommen bei der Migration"));
  Text(this, "Label1", 26, 72, 478, 45,
       QStringLiteral("Dieses Tool übernimmt für Sie die Migration der bestehenden Datenbank aus "
                      "Ihrem VYN-System auf das neue Datenbanksystem MariaDB. Hierbei werden alle "
                      "Daten aus Ihrem bisherigen System in die neue Datenbank übernommen."));
  // Label24 starts empty; ShowRootAccess fills it and makes it taller when the text needs more
  // room.
  Label24 = Text(this, "Label24", 26, 124, 515, 45, QString());
  Label5 = Heading(this, "Label5", 26, 176, 234, 30, QStringLiteral("Passwort für User \"root\""));
  Label4 = Text(this, "Label4", 26, 212, 515, 45,
                QStringLiteral("Für den Benutzer \"root\" des Datenbanksystems ist die Angabe "
                               "eines Passworts erforderlich. Bitte geben Sie das Passwort hier "
                               "an. Es ist zudem erforderlich, dass Sie sich dieses Passwort "
                               "sichern, da es zu Administrationszwecken später erforderlich "
                               "ist."));
  pw1_ = Password(this, "pw1", 26, 266, 191, 21, QStringLiteral("Passwort"));
  pw2_ = Password(this, "pw2", 26, 293, 191, 21, QStringLiteral("Passwort wiederholen"));
  Label25 = Text(this, "Label25", 232, 266, 300, 48,
                 QStringLiteral("Mindestens 8 Zeichen; die Zeichen &, <, > und \" sind nicht "
                                "zulässig."));
  // The panel spans y 176 to 323, covering everything from Label5 down past pw2, which ends at
  // 314. Its filled background keeps the covered controls from showing through.
  Panel_password = Place(new QFrame(this), "Panel_password", 3, 176, 535, 147);
  Panel_password->setFrameShape(QFrame::NoFrame);
  Panel_password->setAutoFillBackground(true);
  Panel_password->hide();
  Heading(Panel_password, "Label2", 26, 8, 234, 30, QStringLiteral("Passwort für User \"root\""));
  Text(Panel_password, "Label3", 26, 44, 381, 30,
       QStringLiteral("Bitte geben Sie das bereits vorhandene Passwort für den Benutzer \"root\" "
                      "in MariaDB an."));
  pw_root_ = Password(Panel_password, "pw_root", 26, 80, 191, 21, QStringLiteral("Passwort"));
  btnnext_ = Button(this, "btnnext", 26, 384, 159, 35, QStringLiteral("&Fortfahren"));
  // Return in a password field presses the button that goes on from the page.
  for (QLineEdit* field : {pw1_, pw2_, pw_root_})
    connect(field, &QLineEdit::returnPressed, btnnext_, &QPushButton::animateClick);
}

QWidget* StartPage::firstControl() const { return asksExistingPassword() ? pw_root_ : pw1_; }

void StartPage::ShowRootAccess(RootAccess access, const QString& reason) {
  Label24->setText(RootAccessText(access, reason));
  // The label never drops below its laid-out 45 px, but it grows when a long text, such as a
  // server's reason, needs more lines.
  Label24->resize(Label24->width(), std::max(45, Label24->heightForWidth(Label24->width())));
  // Only the NotAdministrator case disables the fields and the button; every other case leaves
  // them usable.
  const bool enabled = access != RootAccess::NotAdministrator;
  for (QWidget* control : std::initializer_list<QWidget*>{pw1_, pw2_, pw_root_, btnnext_})
    control->setEnabled(enabled);
}

void StartPage::ShowExistingPasswordMode() {
  Panel_password->show();
  for (QWidget* covered : std::initializer_list<QWidget*>{Label5, Label4, Label25, pw1_, pw2_})
    covered->hide();
  // The panel's field takes the focus at once, since the fields that had it are now hidden.
  pw_root_->setFocus();
}
