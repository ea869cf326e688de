/*
 * Builds the final page and turns the copy's reject summary and the proof's outcome into a
 * headline, a reject warning and a one-line verdict. The constructor lays out the success texts
 * and hides the warning, the reject button and the proof button. ShowOutcome replaces the headline
 * texts only when something went wrong, then hands on to ShowRejects and ShowVerdict for the lower
 * controls. The four ribbon buttons each emit ribbonChosen with a fixed template name.
 */
#include "pages/FinalPage.h"

#include <QFontMetrics>

#include "Controls.h"
#include "FileView.h"

namespace {

// The singular is used only when n is exactly 1. For example, Counted(1, "Zeile", "Zeilen") gives
// "1 Zeile", and Counted(0, ...) gives "0 Zeilen".
QString Counted(qint64 n, const char* one, const char* many) {
  return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

// The line that states the proof's verdict.
QString VerdictText(const ProofOutcome& proof) {
  const ProofVerdict& v = proof.verdict;
  // Each listed kind returns its own text. NotRun, and any kind value not listed, falls through to
  // the text after the switch, which adds the proof's last line and the call to run by hand.
  switch (proof.kind) {
    case ProofOutcome::Passed:
      return QStringLiteral("Nachweis bestanden: %1, %2 verglichen")
          .arg(Counted(v.rows, "Zeile", "Zeilen"), Counted(v.values, "Wert", "Werte"));
    case ProofOutcome::Differences:
      return QStringLiteral("Nachweis mit Abweichungen: %1 (%2, %3 verglichen)")
          .arg(Counted(v.differences, "Abweichung", "Abweichungen"),
               Counted(v.rows, "Zeile", "Zeilen"), Counted(v.values, "Wert", "Werte"));
    case ProofOutcome::Failed:
      return QStringLiteral("Nachweis nicht geführt (Exit-Code %1): %2")
          .arg(proof.exitCode)
          .arg(proof.lastLine);
    case ProofOutcome::Cancelled:
      return QStringLiteral("Nachweis abgebrochen: Die Daten sind nicht verglichen.");
    case ProofOutcome::NotRun:
      break;
  }
  return QStringLiteral(
             "Kein Nachweis: %1 Führen Sie \"Datenumzug … -verify\" mit den Angaben des Umzugs "
             "aus.")
      .arg(proof.lastLine);
}

}  // namespace

FinalPage::FinalPage(const FinalPageFiles& files, QWidget* parent) : WizardPage(parent) {
  setObjectName(QStringLiteral("tab_final"));
  Label15_ = Heading(this, "Label15", 34, 32, 480, 30,
                     QStringLiteral("Migration erfolgreich abgeschlossen"));
  Label16 = Text(this, "Label16", 34, 96, 417, 45,
                 QStringLiteral("Die Migration Ihrer Daten wurde erfolgreich abgeschlossen. "
                                "Installieren Sie nun bitte die Setups für sämtliche VYN-Module, "
                                "um Ihre VYN-Installation auf VYN 2023 zu aktualisieren."));
  Heading(this, "Label18", 34, 176, 215, 21, QStringLiteral("Ribbon-Konfiguration wählen"), 16);
  Text(this, "Label17", 34, 203, 388, 60,
       QStringLiteral("In diesem Update wurde die Zusammenstellung der Elemente in der "
                      "Ribbon-Leiste komplett neu entwickelt. Daher kann die bisherige "
                      "Konfiguration Ihrer Ribbon-Leiste leider nicht übernommen werden. Wählen "
                      "Sie bitte aus den folgenden vier Vorlagen eine für Sie passende aus:"));
  // The ribbon buttons stack 41 px apart from top 288 (288, 329, 370, 411), each 35 px high.
  scButton4_ =
      RibbonButton("scButton4", 288, QStringLiteral("Einsatzzentrale Feuerwehr"), "feuerwehr_fez");
  scButton5_ = RibbonButton("scButton5", 329, QStringLiteral("ELW Feuerwehr"), "feuerwehr_elw");
  scButton6_ = RibbonButton("scButton6", 370, QStringLiteral("Hilfsorganisation"), "hiorg");
  scButton7_ = RibbonButton("scButton7", 411, QStringLiteral("Leitstelle"), "leitstelle");
  // The warning stands to the right of the ribbon buttons, from y 292 to 405, with the reject
  // button under it at 411. Both stay hidden until ShowRejects shows them.
  Label21_ = Warning(this, "Label21", 250, 292, 344, 113);
  Label21_->hide();
  scButton8_ = Button(this, "scButton8", 250, 411, 255, 35,
                      QStringLiteral("Abgewiesene Datensätze anzeigen"));
  scButton8_->hide();
  connect(scButton8_, &QPushButton::clicked, this,
          [this, file = files.rejects] { ShowFile(window(), file); });
  // The verdict line neither wraps nor reads markup. ShowVerdict shortens it to the label's width
  // and puts the full text in the tooltip.
  Label26_ = Text(this, "Label26", 34, 150, 560, 20, QString());
  Label26_->setTextFormat(Qt::PlainText);
  Label26_->setWordWrap(false);
  btnproofreport_ =
      Button(this, "btnproofreport", 432, 200, 162, 35, QStringLiteral("Nachweis anzeigen"));
  btnproofreport_->hide();
  connect(btnproofreport_, &QPushButton::clicked, this,
          [this, files] { ShowReportOrLog(window(), files.proofReport, files.proofLog); });
}

QPushButton* FinalPage::RibbonButton(const char* name, int top, const QString& text,
                                     const char* vorlage) {
  QPushButton* button = Button(this, name, 34, top, 191, 35, text);
  connect(button, &QPushButton::clicked, this,
          [this, vorlage] { emit ribbonChosen(QLatin1String(vorlage)); });
  return button;
}

void FinalPage::ShowOutcome(const std::optional<RejectSummary>& rejects,
                            const ProofOutcome& proof) {
  // A summary that reports nothing counts the same as no summary.
  const bool warn = rejects && rejects->anything();
  // Proof differences count like refused rows for the headline. A failed, cancelled or missing
  // proof with nothing refused gets the "without proof" texts. Only a passed proof with no warning
  // keeps the constructor's success texts.
  if (warn || proof.kind == ProofOutcome::Differences) {
    Label15_->setText(QStringLiteral("Migration mit Abweichungen abgeschlossen"));
    Label16->setText(QStringLiteral(
        "Die Migration wurde abgeschlossen, aber nicht alle Daten sind unverändert in der "
        "MariaDB angekommen (siehe unten). Prüfen Sie die Abweichungen, bevor Sie die Setups "
        "der VYN-Module installieren."));
  } else if (proof.kind != ProofOutcome::Passed) {
    Label15_->setText(QStringLiteral("Migration ohne Nachweis abgeschlossen"));
    Label16->setText(QStringLiteral(
        "Die Daten wurden übernommen, aber nicht mit der Firebird-Datenbank verglichen (siehe "
        "unten). Führen Sie den Nachweis aus, bevor Sie die Setups der VYN-Module installieren."));
  }
  // A summary without anything to report is passed on as nullopt, so the warning and its button
  // get hidden.
  ShowRejects(warn ? rejects : std::nullopt);
  ShowVerdict(proof);
}

void FinalPage::ShowRejects(const std::optional<RejectSummary>& rejects) {
  if (rejects) {
    // Example: rows 3, tables 1 and countTables 0 give "Abgewiesene Datensätze: 3 in 1 Tabelle;
    // Tabellen mit abweichender Zeilenzahl: 0."
    QString text =
        QStringLiteral(
            "Achtung: Nicht alle Daten wurden unverändert übernommen.\n"
            "Abgewiesene Datensätze: %1 in %2; Tabellen mit abweichender "
            "Zeilenzahl: %3.\n")
            .arg(rejects->rows)
            .arg(rejects->tables == 1 ? QStringLiteral("1 Tabelle")
                                      : QStringLiteral("%1 Tabellen").arg(rejects->tables))
            .arg(rejects->countTables);
    if (rejects->columnsLeft > 0 || rejects->changedValues > 0 || rejects->keysReplaced > 0)
      text += QStringLiteral(
                  "Nicht übernommene Spalten: %1; vom Zieltyp geänderte Werte: %2; neu "
                  "vergebene Schlüssel: %3.\n")
                  .arg(rejects->columnsLeft)
                  .arg(rejects->changedValues)
                  .arg(rejects->keysReplaced);
    // The closing sentence names the copy's report file as TRunFiles gives it, without the
    // application directory.
    Label21_->setText(text +
                      QStringLiteral("Einzelheiten: \"%1\".")
                          .arg(QString::fromStdString(TRunFiles::Of(TRunKind::Copy).Report)));
  }
  // Visibility depends only on whether a summary is present, and both controls follow it together.
  Label21_->setVisible(rejects.has_value());
  scButton8_->setVisible(rejects.has_value());
}

void FinalPage::ShowVerdict(const ProofOutcome& proof) {
  const QString verdict = VerdictText(proof);
  Label26_->setToolTip(verdict);
  // The text is shortened to the label's current width, which the constructor set to 560 px; the
  // tooltip keeps the untruncated verdict.
  Label26_->setText(
      QFontMetrics(Label26_->font()).elidedText(verdict, Qt::ElideRight, Label26_->width()));
  // Every kind except Passed marks the line as a warning.
  MarkWarning(Label26_, proof.kind != ProofOutcome::Passed);
  // The report button appears only when there is a report or log worth opening: for differences
  // and for a failed proof.
  btnproofreport_->setVisible(proof.kind == ProofOutcome::Differences ||
                              proof.kind == ProofOutcome::Failed);
}
