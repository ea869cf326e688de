/*
 * Builds the page shown after a failed copy. It lays out fixed texts, a console view that
 * ShowOutput fills with the copy's captured output, and a button that opens the run log whose path
 * the constructor receives.
 */
#include "pages/ErrorPage.h"

#include <QTextCursor>

#include "Controls.h"
#include "FileView.h"

ErrorPage::ErrorPage(const QString& runLog, QWidget* parent) : WizardPage(parent) {
  setObjectName(QStringLiteral("tab_fehler"));
  Heading(this, "Label13", 26, 24, 231, 30, QStringLiteral("Fehler bei der Migration"));
  Text(this, "Label14", 26, 88, 390, 45,
       QStringLiteral("Bei der Migration Ihrer Daten ist ein Fehler aufgetreten und die Migration "
                      "konnte nicht erfolgreich abgeschlossen werden. Bitte kontaktieren Sie den "
                      "VYN-Support und führen zunächst kein Update der VYN-Installation durch."));
  memoFehler = Place(new ConsoleView(this), "memoFehler", 26, 168, 560, 150);
  scButton3_ =
      Button(this, "scButton3", 26, 328, 167, 35, QStringLiteral("Log der Migration öffnen"));
  // The lambda keeps its own copy of runLog, so the path still exists after the constructor has
  // returned.
  connect(scButton3_, &QPushButton::clicked, this, [this, runLog] { ShowFile(window(), runLog); });
}

void ErrorPage::ShowOutput(const QString& output) {
  memoFehler->setPlainText(output);
  // Moving the cursor to the end before ensureCursorVisible scrolls the view down to the output's
  // last lines.
  memoFehler->moveCursor(QTextCursor::End);
  memoFehler->ensureCursorVisible();
}
