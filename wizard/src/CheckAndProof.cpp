// The check run on the data page before the copy, and the proof after it with its verdict on the
// final page.
#include <QFile>
#include <QFontMetrics>

#include "Controls.h"
#include "FileView.h"
#include "ufrmmain.h"

namespace {

// The first refused rows and columns left behind that the data page names.
constexpr int kShownLosses = 2;

QString Counted(qint64 n, const char* one, const char* many) {
  return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

}  // namespace

ProofOutcome ProofOutcome::Judge(int exitCode, const std::optional<ProofVerdict>& verdict,
                                 const QString& lastLine) {
  ProofOutcome outcome;
  outcome.exitCode = exitCode;
  outcome.lastLine = lastLine;
  if (verdict) outcome.verdict = *verdict;
  if (verdict && !verdict->passed)
    outcome.kind = Differences;
  else if (verdict && exitCode == 0)
    outcome.kind = Passed;
  else
    outcome.kind = Failed;
  return outcome;
}

void TfrmMigrate::ShowDataPageBusy(bool busy) {
  btncancel->setVisible(busy);
  scButton2->setEnabled(!busy);
  btncheck->setEnabled(!busy);
  if (busy) {
    Panel_erstanlage->hide();
    Panel_pruefung->hide();
    memoMigrate->show();
  }
}

void TfrmMigrate::btncheckClick() {
  if (JvMigrateDB->running() || JvCheckDB->running())
    throw ToolProcessError("Der Prozess läuft bereits.");
  memoMigrate->reset();
  JvCheckDB->start(pw, Source());
  ShowDataPageBusy(true);
}

void TfrmMigrate::CancelCheck() {
  if (JvCheckDB->running()) JvCheckDB->cancel();
}

void TfrmMigrate::btncancelClick() {
  if (JvCheckDB->running()) {
    ShowDataPageBusy(false);
    JvCheckDB->cancel();
    ShowCheckResult(
        QStringLiteral("Die Prüfung wurde abgebrochen; die Prüfdatenbank ist gelöscht."), false,
        false);
  } else if (JvVerifyDB->running()) {
    JvVerifyDB->stop();
    ProofOutcome cancelled;
    cancelled.kind = ProofOutcome::Cancelled;
    Finish(cancelled);
  }
}

void TfrmMigrate::JvCheckDBFinished(const CheckEnd& end) {
  ShowDataPageBusy(false);
  QString text;
  bool warn = true, report = false;
  const std::optional<CheckPrediction> prediction =
      end.created
          ? ReadCheckPrediction(RunFilePath(TRunKind::Check, &TRunFiles::Summary), kShownLosses)
          : std::nullopt;
  if (!end.created) {
    text = QStringLiteral("Die Prüfdatenbank konnte nicht angelegt werden. Erstanlage meldete:\n%1")
               .arg(end.lastLine);
  } else if (!prediction) {
    // The check ended before its summary: nothing it found can be relied on.
    text = QStringLiteral(
               "Die Prüfung ist nicht zu Ende gelaufen (Exit-Code %1). Datenumzug "
               "meldete:\n%2")
               .arg(end.exitCode)
               .arg(end.lastLine);
    report = QFile::exists(RunFilePath(TRunKind::Check, &TRunFiles::RunLog));
  } else {
    warn = end.exitCode != 0 || !prediction->copyTakesAll;
    report = true;
    text = (warn ? QStringLiteral("Ein Datenumzug würde nicht alle Daten übernehmen:\n")
                 : QStringLiteral("Ein Datenumzug würde alle Datensätze übernehmen.\n")) +
           prediction->summary;
    // Each named row on one line of its own, cut to the panel's width.
    const QFontMetrics metrics(Label23->font());
    for (const QString& loss : prediction->firstLosses)
      text += u'\n' + metrics.elidedText(loss, Qt::ElideRight, Label23->width());
  }
  if (!end.dropError.isEmpty())
    text += QStringLiteral("\nDie Prüfdatenbank %1 konnte nicht gelöscht werden: %2")
                .arg(end.database, end.dropError);
  ShowCheckResult(text, warn, report);
}

void TfrmMigrate::ShowCheckResult(const QString& text, bool warn, bool report) {
  Label23->setText(text);
  MarkWarning(Label23, warn);
  btncheckreport->setVisible(report);
  memoMigrate->hide();
  Panel_erstanlage->hide();
  Panel_pruefung->show();
}

void TfrmMigrate::btncheckreportClick() {
  const QString report = CheckReportPath();
  ShowFile(this, QFile::exists(report) ? report : RunFilePath(TRunKind::Check, &TRunFiles::RunLog));
}

void TfrmMigrate::btnproofreportClick() {
  const QString report = ProofReportPath();
  ShowFile(this, QFile::exists(report) ? report : RunFilePath(TRunKind::Proof, &TRunFiles::RunLog));
}

void TfrmMigrate::StartProof() {
  try {
    const ToolCall call = ProofCall(*copyCall_);
    JvVerifyDB->start(call.arguments, call.environment);
    ShowDataPageBusy(true);
  } catch (const ToolProcessError& e) {
    Finish(ProofOutcome::Judge(ToolProcess::kLostRun, std::nullopt, QString::fromUtf8(e.what())));
  }
}

void TfrmMigrate::JvVerifyDBTerminate(int exitCode) {
  const ProofOutcome proof = ProofOutcome::Judge(
      exitCode, ReadProofVerdict(RunFilePath(TRunKind::Proof, &TRunFiles::Summary)),
      LastLine(memoMigrate->screenText()));
  // A later wizard offers the finished move again rather than this proof's end.
  JvVerifyDB->forget();
  Finish(proof);
}

void TfrmMigrate::Finish(const ProofOutcome& proof) {
  ShowDataPageBusy(false);
  ShowFinalPage(ReadRejectSummary(RunFilePath(TRunKind::Copy, &TRunFiles::Summary)), proof);
  writeInis();
}

void TfrmMigrate::ShowFinalPage(const std::optional<RejectSummary>& rejects,
                                const ProofOutcome& proof) {
  const bool warn = rejects && rejects->anything();
  const bool differs = warn || proof.kind == ProofOutcome::Differences;
  if (differs) {
    Label15->setText(QStringLiteral("Migration mit Abweichungen abgeschlossen"));
    Label16->setText(QStringLiteral(
        "Die Migration wurde abgeschlossen, aber nicht alle Daten sind unverändert in der "
        "MariaDB angekommen (siehe unten). Prüfen Sie die Abweichungen, bevor Sie die Setups "
        "der VYN-Module installieren."));
  } else if (proof.kind != ProofOutcome::Passed) {
    Label15->setText(QStringLiteral("Migration ohne Nachweis abgeschlossen"));
    Label16->setText(QStringLiteral(
        "Die Daten wurden übernommen, aber nicht mit der Firebird-Datenbank verglichen (siehe "
        "unten). Führen Sie den Nachweis aus, bevor Sie die Setups der VYN-Module installieren."));
  }
  if (warn) {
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
    Label21->setText(text + QStringLiteral("Einzelheiten: \"%1\".")
                                .arg(QString::fromStdString(TRunFiles::Of(TRunKind::Copy).Report)));
  }
  Label21->setVisible(warn);
  scButton8->setVisible(warn);

  QString verdict;
  const ProofVerdict& v = proof.verdict;
  switch (proof.kind) {
    case ProofOutcome::Passed:
      verdict = QStringLiteral("Nachweis bestanden: %1, %2 verglichen")
                    .arg(Counted(v.rows, "Zeile", "Zeilen"), Counted(v.values, "Wert", "Werte"));
      break;
    case ProofOutcome::Differences:
      verdict = QStringLiteral("Nachweis mit Abweichungen: %1 (%2, %3 verglichen)")
                    .arg(Counted(v.differences, "Abweichung", "Abweichungen"),
                         Counted(v.rows, "Zeile", "Zeilen"), Counted(v.values, "Wert", "Werte"));
      break;
    case ProofOutcome::Failed:
      verdict = QStringLiteral("Nachweis nicht geführt (Exit-Code %1): %2")
                    .arg(proof.exitCode)
                    .arg(proof.lastLine);
      break;
    case ProofOutcome::Cancelled:
      verdict = QStringLiteral("Nachweis abgebrochen: Die Daten sind nicht verglichen.");
      break;
    case ProofOutcome::NotRun:
      verdict = QStringLiteral(
                    "Kein Nachweis: %1 Führen Sie \"Datenumzug … -verify\" mit den Angaben des "
                    "Umzugs aus.")
                    .arg(proof.lastLine);
      break;
  }
  Label26->setToolTip(verdict);
  Label26->setText(
      QFontMetrics(Label26->font()).elidedText(verdict, Qt::ElideRight, Label26->width()));
  MarkWarning(Label26, proof.kind != ProofOutcome::Passed);
  btnproofreport->setVisible(proof.kind == ProofOutcome::Differences ||
                             proof.kind == ProofOutcome::Failed);
  pc->setCurrentWidget(tab_final);
}
