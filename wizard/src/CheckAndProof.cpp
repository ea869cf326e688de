// The check run on the data page before the copy, and the proof after it with its verdict on the
// final page.
#include <QFile>

#include "ufrmmain.h"

// Refuses to start while a copy or a check runs. The console is cleared so the check's output
// begins on an empty screen.
void TfrmMigrate::btncheckClick() {
  if (JvMigrateDB->running() || JvCheckDB->running())
    throw ToolProcessError("Der Prozess läuft bereits.");
  data_->console()->reset();
  JvCheckDB->start(pw, data_->source());
  data_->ShowBusy(true);
}

void TfrmMigrate::CancelCheck() {
  if (JvCheckDB->running()) JvCheckDB->cancel();
}

// A running check takes precedence. A running proof is stopped and reported through Finish as
// cancelled, so the final page still appears with the copy's rejects.
void TfrmMigrate::btncancelClick() {
  if (JvCheckDB->running()) {
    data_->ShowBusy(false);
    JvCheckDB->cancel();
    data_->ShowCheckResult(
        QStringLiteral("Die Prüfung wurde abgebrochen; die Prüfdatenbank ist gelöscht."), false,
        false);
  } else if (JvVerifyDB->running()) {
    JvVerifyDB->stop();
    ProofOutcome cancelled;
    cancelled.kind = ProofOutcome::Cancelled;
    Finish(cancelled);
  }
}

// The prediction is read only when the scratch database was created, since only then did the check
// run. The last argument tells whether a check run log exists.
void TfrmMigrate::JvCheckDBFinished(const CheckEnd& end) {
  data_->ShowBusy(false);
  data_->ShowCheckOutcome(
      end,
      end.created ? ReadCheckPrediction(RunFilePath(TRunKind::Check, &TRunFiles::Summary),
                                        DataPage::kShownLosses)
                  : std::nullopt,
      QFile::exists(RunFilePath(TRunKind::Check, &TRunFiles::RunLog)));
}

// If building the call or starting the proof throws, the proof is judged a lost run with the error
// text, and the final page still shows.
void TfrmMigrate::StartProof() {
  try {
    const ToolCall call = ProofCall(*copyCall_);
    JvVerifyDB->start(call.arguments, call.environment);
    data_->ShowBusy(true);
  } catch (const ToolProcessError& e) {
    Finish(ProofOutcome::Judge(ToolProcess::kLostRun, std::nullopt, QString::fromUtf8(e.what())));
  }
}

void TfrmMigrate::JvVerifyDBTerminate(int exitCode) {
  const ProofOutcome proof = ProofOutcome::Judge(
      exitCode, ReadProofVerdict(RunFilePath(TRunKind::Proof, &TRunFiles::Summary)),
      LastLine(data_->console()->screenText()));
  // A later wizard offers the finished move again rather than this proof's end.
  JvVerifyDB->forget();
  Finish(proof);
}

// Every proof outcome ends here: the final page shows the copy's rejects, and the INI files are
// written afterwards.
void TfrmMigrate::Finish(const ProofOutcome& proof) {
  data_->ShowBusy(false);
  ShowFinalPage(ReadRejectSummary(RunFilePath(TRunKind::Copy, &TRunFiles::Summary)), proof);
  writeInis();
}

void TfrmMigrate::ShowFinalPage(const std::optional<RejectSummary>& rejects,
                                const ProofOutcome& proof) {
  final_->ShowOutcome(rejects, proof);
  pc->setCurrentWidget(final_);
}
