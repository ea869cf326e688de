#pragma once

#include <QLabel>
#include <QPushButton>
#include <optional>

#include "ProofOutcome.h"
#include "RunSummaryFile.h"
#include "pages/WizardPage.h"

// Where the final page finds the files that its buttons open.
struct FinalPageFiles {
  QString rejects;      // the copy's reject file
  QString proofReport;  // the proof's report, or its run log where it wrote none
  QString proofLog;
};

// The final page: the outcome of the copy and its proof, and the choice of a ribbon template.
class FinalPage : public WizardPage {
  Q_OBJECT
 public:
  explicit FinalPage(const FinalPageFiles& files, QWidget* parent = nullptr);

  QWidget* firstControl() const override { return scButton4_; }
  // The warning about refused rows when the copy's summary reports any and the proof's verdict;
  // the headline says success only when neither reports a difference and the proof passed.
  void ShowOutcome(const std::optional<RejectSummary>& rejects, const ProofOutcome& proof);

  QLabel* Label15() const { return Label15_; }
  // The warning about refused rows and the button that shows the reject file.
  QLabel* Label21() const { return Label21_; }
  QPushButton* scButton8() const { return scButton8_; }
  // The proof's verdict and the button that opens its report.
  QLabel* Label26() const { return Label26_; }
  QPushButton* btnproofreport() const { return btnproofreport_; }
  // The ribbon templates' buttons.
  QPushButton* scButton4() const { return scButton4_; }
  QPushButton* scButton5() const { return scButton5_; }
  QPushButton* scButton6() const { return scButton6_; }
  QPushButton* scButton7() const { return scButton7_; }

 signals:
  // A ribbon template's button was pressed; `vorlage` names the template.
  void ribbonChosen(const QString& vorlage);

 private:
  QPushButton* RibbonButton(const char* name, int top, const QString& text, const char* vorlage);
  void ShowRejects(const std::optional<RejectSummary>& rejects);
  void ShowVerdict(const ProofOutcome& proof);

  QLabel *Label15_, *Label16;
  QPushButton *scButton4_, *scButton5_, *scButton6_, *scButton7_;
  QLabel* Label21_;
  QPushButton* scButton8_;
  QLabel* Label26_;
  QPushButton* btnproofreport_;
};
