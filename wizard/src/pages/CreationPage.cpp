/*
 * Builds the creation page at fixed positions: a heading, a text naming the database to create,
 * the button that starts the creation, and below it the console for Erstanlage's output, which
 * starts hidden.
 */
#include "pages/CreationPage.h"

#include "Controls.h"

CreationPage::CreationPage(QWidget* parent) : WizardPage(parent) {
  setObjectName(QStringLiteral("tabcreate"));
  Heading(this, "Label7", 34, 24, 241, 30, QStringLiteral("Neue Datenbank anlegen"));
  Text(this, "Label6", 34, 80, 429, 45,
       QStringLiteral("Zunächst muss eine neue Datenbank für VYN in MariaDB angelegt werden. "
                      "Klicken Sie bitte auf den Button \"Fortfahren\", um die Datenbank mit dem "
                      "Namen \"VOVud\" anzulegen."));
  scButton1_ = Button(this, "scButton1", 34, 232, 151, 35, QStringLiteral("&Fortfahren"));
  memoCreate = Place(new ConsoleView(this), "memoCreate", 34, 282, 560, 210);
  memoCreate->hide();
}
