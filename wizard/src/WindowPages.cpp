// The window's five pages and their controls, each at the place and size the layout gives it.
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "Controls.h"
#include "ufrmmain.h"

// Creates the five pages under one stacked widget, enlarges the labels that the chosen face
// renders taller, and shows the start page. The page members used elsewhere are assigned in the
// build methods called here.
void TfrmMigrate::buildWindow() {
  setWindowTitle(QStringLiteral("Assistent Migration"));
  // Set on the window so that children without a font of their own inherit the body face. This is
  // also the first call of ChosenFace, which may load the built-in fonts.
  setFont(TextFont());
  // The controls stand at fixed places, so the window keeps its size.
  setFixedSize(611, 506);
  // availableGeometry leaves out the desktop's panels. For an area of 1920×1040 the centre is
  // (959, 519), and the window's rect centre is (305, 252), so the window moves to (654, 267).
  // Without a primary screen the window stays where the platform puts it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // It fills the whole fixed window. Each build method passes pc to Page as the parent of its
  // page.
  pc = new QStackedWidget(this);
  pc->setObjectName(QStringLiteral("pc"));
  pc->setGeometry(0, 0, 611, 506);
  buildStartPage();
  buildCreationPage();
  buildDataPage();
  buildErrorPage();
  buildFinalPage();

  // Each label is as high as its text needs at its width, never lower than laid out: the
  // listed heights allow 15 px a line, the built-in face needs 17.
  for (QLabel* label : findChildren<QLabel*>()) {
    // Word-wrapped labels are measured at their laid-out width, the others by their size hint. The
    // loop runs once, after all pages exist, and findChildren also reaches labels inside the
    // panels. A label whose text changes later is not measured again.
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    // Only the height changes, and resize keeps the top-left corner, so a label grows downward and
    // never shrinks. Example: a 45 px label planned for three 15 px lines needs 51 px at 17 px a
    // line.
    if (needed > label->height()) label->resize(label->width(), needed);
  }

  pc->setCurrentWidget(TabStart);
}

void TfrmMigrate::buildStartPage() {
  TabStart = Page(pc, "TabStart");
  rufnamelabel = Heading(TabStart, "rufnamelabel", 26, 16, 293, 30,
                         QStringLiteral("Willkommen bei der Migration"));
  Label1 = Text(TabStart, "Label1", 26, 72, 478, 45,
                QStringLiteral("Dieses Tool übernimmt für Sie die Migration der bestehenden "
                               "Datenbank aus Ihrem VYN-System auf das neue Datenbanksystem "
                               "MariaDB. Hierbei werden alle Daten aus Ihrem bisherigen System "
                               "in die neue Datenbank übernommen."));
  // Its text is empty when buildWindow measures the labels, so whatever text it receives later
  // does not enlarge it.
  Label24 = Text(TabStart, "Label24", 26, 124, 515, 45, QString());
  Label5 =
      Heading(TabStart, "Label5", 26, 176, 234, 30, QStringLiteral("Passwort für User \"root\""));
  Label4 =
      Text(TabStart, "Label4", 26, 212, 515, 45,
           QStringLiteral("Für den Benutzer \"root\" des Datenbanksystems ist die Angabe "
                          "eines Passworts erforderlich. Bitte geben Sie das Passwort hier "
                          "an. Es ist zudem erforderlich, dass Sie sich dieses Passwort "
                          "sichern, da es zu Administrationszwecken später erforderlich ist."));
  // pw1 and pw2 take the new root password twice, stacked 27 px apart.
  pw1 = Password(TabStart, "pw1", 26, 266, 191, 21, QStringLiteral("Passwort"));
  pw2 = Password(TabStart, "pw2", 26, 293, 191, 21, QStringLiteral("Passwort wiederholen"));
  Label25 = Text(TabStart, "Label25", 232, 266, 300, 48,
                 QStringLiteral("Mindestens 8 Zeichen; die Zeichen &, <, > und \" sind nicht "
                                "zulässig."));
  // The panel's spot, from 176 to 323, covers the root-password section from Label5 down to pw2,
  // which ends at 314. Created later than those controls, it is drawn over them. With
  // autoFillBackground it is opaque, so once shown it replaces that section with the field for
  // root's existing password.
  Panel_password = Place(new QFrame(TabStart), "Panel_password", 3, 176, 535, 147);
  Panel_password->setFrameShape(QFrame::NoFrame);
  Panel_password->setAutoFillBackground(true);
  Panel_password->hide();
  // The positions of the panel's children count from the panel's corner, not from the page's.
  Label2 = Heading(Panel_password, "Label2", 26, 8, 234, 30,
                   QStringLiteral("Passwort für User \"root\""));
  Label3 = Text(Panel_password, "Label3", 26, 44, 381, 30,
                QStringLiteral("Bitte geben Sie das bereits vorhandene Passwort für den Benutzer "
                               "\"root\" in MariaDB an."));
  pw_root = Password(Panel_password, "pw_root", 26, 80, 191, 21, QStringLiteral("Passwort"));
  // The button lies below the panel's bottom edge, so it stays visible whether or not the panel is
  // shown.
  btnnext = Button(TabStart, "btnnext", 26, 384, 159, 35, QStringLiteral("&Fortfahren"));
}

void TfrmMigrate::buildCreationPage() {
  tabcreate = Page(pc, "tabcreate");
  Label7 = Heading(tabcreate, "Label7", 34, 24, 241, 30, QStringLiteral("Neue Datenbank anlegen"));
  Label6 = Text(tabcreate, "Label6", 34, 80, 429, 45,
                QStringLiteral("Zunächst muss eine neue Datenbank für VYN in MariaDB angelegt "
                               "werden. Klicken Sie bitte auf den Button \"Fortfahren\", um die "
                               "Datenbank mit dem Namen \"VOVud\" anzulegen."));
  scButton1 = Button(tabcreate, "scButton1", 34, 232, 151, 35, QStringLiteral("&Fortfahren"));
  // The console view starts hidden below the button and ends at 492, inside the 506 px window.
  memoCreate = Place(new ConsoleView(tabcreate), "memoCreate", 34, 282, 560, 210);
  memoCreate->hide();
}

void TfrmMigrate::buildDataPage() {
  tabmigrate = Page(pc, "tabmigrate");
  Label8 = Heading(tabmigrate, "Label8", 18, 16, 184, 30, QStringLiteral("Daten übernehmen"));
  Label9 = Text(tabmigrate, "Label9", 18, 72, 423, 30,
                QStringLiteral("Geben Sie die Verbindungsdaten Ihrer Firebird-Datenbank ein, von "
                               "der die Daten übernommen werden sollen."));
  Label10 = Text(tabmigrate, "Label10", 32, 128, 76, 15, QStringLiteral("Benutzername"));
  // The user name is preset; the password field next to it is not.
  edit_fdb_user = Edit(tabmigrate, "edit_fdb_user", 144, 120, 121, 23, QStringLiteral("SYSDBA"));
  Label11 = Text(tabmigrate, "Label11", 32, 157, 47, 15, QStringLiteral("Passwort"));
  // Masked like root's password and empty: a preset would be a password known to everybody.
  edit_fdb_pass =
      Password(tabmigrate, "edit_fdb_pass", 144, 149, 121, 23, QStringLiteral("Passwort"));
  Label12 = Text(tabmigrate, "Label12", 32, 186, 84, 15, QStringLiteral("Pfad Datenbank"));
  // The path is only a preset that the user can overwrite.
  edit_fdb_db =
      Edit(tabmigrate, "edit_fdb_db", 144, 178, 281, 23, QStringLiteral("/opt/VYN/Server/VYN.fdb"));
  cb_ownfields = PlaceText(new QCheckBox(QStringLiteral("Eigene selbst ergänzte Felder aus "
                                                        "Firebird-Datenbank übernehmen"),
                                         tabmigrate),
                           "cb_ownfields", 18, 240, 375, 17);
  Label19 = Text(tabmigrate, "Label19", 18, 264, 455, 15,
                 QStringLiteral("Hinweis: Selbst erstellte Tabellen werden grundsätzlich nicht "
                                "in MariaDB übernommen."));
  // Three buttons 151 px wide with 10 px gaps, at 18, 179 and 340. The cancel button in the third
  // spot starts hidden.
  scButton2 = Button(tabmigrate, "scButton2", 18, 320, 151, 35, QStringLiteral("&Fortfahren"));
  btncheck = Button(tabmigrate, "btncheck", 179, 320, 151, 35, QStringLiteral("&Prüfen"));
  btncancel = Button(tabmigrate, "btncancel", 340, 320, 151, 35, QStringLiteral("&Abbrechen"));
  btncancel->hide();
  // memoMigrate, Panel_pruefung and Panel_erstanlage are all placed at the same four numbers, so
  // they share one spot below the buttons, and all three start hidden.
  memoMigrate = Place(new ConsoleView(tabmigrate), "memoMigrate", 18, 364, 576, 134);
  memoMigrate->hide();
  Panel_pruefung = Place(new QFrame(tabmigrate), "Panel_pruefung", 18, 364, 576, 134);
  Panel_pruefung->setFrameShape(QFrame::NoFrame);
  Panel_pruefung->hide();
  // The report's lines hold source data: shown as plain text, never as markup.
  Label23 = Warning(Panel_pruefung, "Label23", 0, 0, 576, 94);
  Label23->setTextFormat(Qt::PlainText);
  // Below the 94 px warning and a 5 px gap, the button ends exactly at the panel's 134 px height.
  btncheckreport = Button(Panel_pruefung, "btncheckreport", 0, 99, 200, 35,
                          QStringLiteral("Prüfbericht anzeigen"));
  Panel_erstanlage = Place(new QFrame(tabmigrate), "Panel_erstanlage", 18, 364, 576, 134);
  Panel_erstanlage->setFrameShape(QFrame::NoFrame);
  Panel_erstanlage->hide();
  // The warning fills its whole panel, which has no button.
  Label20 = Warning(Panel_erstanlage, "Label20", 0, 0, 576, 134);
  // Covers the start buttons while the choice is open; the fields above show the earlier
  // move's source.
  Panel_umzug = Place(new QFrame(tabmigrate), "Panel_umzug", 18, 264, 576, 94);
  Panel_umzug->setFrameShape(QFrame::NoFrame);
  // Created after the start buttons and opaque, so when shown it hides Label19 at 264 and the
  // buttons from 320 to 355, all of which lie within its 264 to 358 band.
  Panel_umzug->setAutoFillBackground(true);
  Panel_umzug->hide();
  Label22 = Text(Panel_umzug, "Label22", 0, 0, 576, 51,
                 QStringLiteral("Ein früherer Umzug aus dieser Quelle in die Datenbank \"VOVud\" "
                                "ist vollständig durchgelaufen (Ausgabe unten). Behalten Sie seine "
                                "Daten und führen die letzten Schritte aus, oder beginnen Sie mit "
                                "einer leeren Datenbank neu?"));
  // Two 255 px buttons with a 10 px gap, below Label22's 51 px.
  btnkeepmove = Button(Panel_umzug, "btnkeepmove", 0, 57, 255, 35,
                       QStringLiteral("Daten behalten und abschließen"));
  btnrestart = Button(Panel_umzug, "btnrestart", 265, 57, 255, 35,
                      QStringLiteral("Mit leerer Datenbank neu beginnen"));
}

void TfrmMigrate::buildErrorPage() {
  tab_fehler = Page(pc, "tab_fehler");
  Label13 =
      Heading(tab_fehler, "Label13", 26, 24, 231, 30, QStringLiteral("Fehler bei der Migration"));
  Label14 = Text(tab_fehler, "Label14", 26, 88, 390, 45,
                 QStringLiteral("Bei der Migration Ihrer Daten ist ein Fehler aufgetreten und "
                                "die Migration konnte nicht erfolgreich abgeschlossen werden. "
                                "Bitte kontaktieren Sie den VYN-Support und führen zunächst kein "
                                "Update der VYN-Installation durch."));
  // Unlike the other console views it is never hidden; the error page always shows it.
  memoFehler = Place(new ConsoleView(tab_fehler), "memoFehler", 26, 168, 560, 150);
  scButton3 =
      Button(tab_fehler, "scButton3", 26, 328, 167, 35, QStringLiteral("Log der Migration öffnen"));
}

void TfrmMigrate::buildFinalPage() {
  tab_final = Page(pc, "tab_final");
  Label15 = Heading(tab_final, "Label15", 34, 32, 480, 30,
                    QStringLiteral("Migration erfolgreich abgeschlossen"));
  Label16 = Text(tab_final, "Label16", 34, 96, 417, 45,
                 QStringLiteral("Die Migration Ihrer Daten wurde erfolgreich abgeschlossen. "
                                "Installieren Sie nun bitte die Setups für sämtliche VYN-Module, "
                                "um Ihre VYN-Installation auf VYN 2023 zu aktualisieren."));
  Label18 = Heading(tab_final, "Label18", 34, 176, 215, 21,
                    QStringLiteral("Ribbon-Konfiguration wählen"), 16);
  Label17 = Text(tab_final, "Label17", 34, 203, 388, 60,
                 QStringLiteral("In diesem Update wurde die Zusammenstellung der Elemente in der "
                                "Ribbon-Leiste komplett neu entwickelt. Daher kann die bisherige "
                                "Konfiguration Ihrer Ribbon-Leiste leider nicht übernommen "
                                "werden. Wählen Sie bitte aus den folgenden vier Vorlagen eine "
                                "für Sie passende aus:"));
  // The four template buttons stand 41 px apart: 35 px high with a 6 px gap.
  scButton4 =
      Button(tab_final, "scButton4", 34, 288, 191, 35, QStringLiteral("Einsatzzentrale Feuerwehr"));
  scButton5 = Button(tab_final, "scButton5", 34, 329, 191, 35, QStringLiteral("ELW Feuerwehr"));
  scButton6 = Button(tab_final, "scButton6", 34, 370, 191, 35, QStringLiteral("Hilfsorganisation"));
  scButton7 = Button(tab_final, "scButton7", 34, 411, 191, 35, QStringLiteral("Leitstelle"));
  // The warning stands to the right of the template buttons, 250 being past their right edge at
  // 225. It starts hidden.
  Label21 = Warning(tab_final, "Label21", 250, 292, 344, 113);
  Label21->hide();
  // It shares the bottom row, 411, with the last template button and starts hidden.
  scButton8 = Button(tab_final, "scButton8", 250, 411, 255, 35,
                     QStringLiteral("Abgewiesene Datensätze anzeigen"));
  scButton8->hide();
  // It starts empty and on a single line as plain text. Because buildWindow measures it while it
  // is still empty, later text keeps the 20 px height.
  Label26 = Text(tab_final, "Label26", 34, 150, 560, 20, QString());
  Label26->setTextFormat(Qt::PlainText);
  Label26->setWordWrap(false);
  // At x 432 it sits just right of Label17, which ends at 422, and it starts hidden.
  btnproofreport =
      Button(tab_final, "btnproofreport", 432, 200, 162, 35, QStringLiteral("Nachweis anzeigen"));
  btnproofreport->hide();
}
