// The run summaries of Datenumzug as the wizard reads them, the file viewer, the ribbon templates
// and the output view.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "ConsoleView.h"
#include "FileView.h"
#include "Ribbon.h"
#include "RunSummaryFile.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "contract/RunSummary.h"

// QTest runs each private slot below as a test; a slot whose name ends in _data fills the table of
// rows that the slot of the same name without that ending reads with QFETCH, once per row.
class ViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void rejectSummary_data();
  void rejectSummary();
  void summaryTextsSurviveTheirWay();
  void proofVerdict_data();
  void proofVerdict();
  void showFileOpenerOrWindow_data();
  void showFileOpenerOrWindow();
  void fileWindowNamesUnreadableFile();
  void ribbonTemplates_data();
  void ribbonTemplates();
  void ribbonUnknownIsEmpty();
  void consoleViewRewritesProgressLines();
};

namespace {

// A copy's summary as Datenumzug writes it, with `change` applied to it.
QByteArray CopySummary(const std::function<void(TRunSummary&)>& change = {}) {
  // Starts from an empty summary, marks it as a copy's run and gives all seven counts a value
  // before the caller's change, so each row of rejectSummary_data differs from a complete summary
  // only in the way it names.
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Copy));
  const char* keys[] = {summary_key::kRefusedRows,
                        summary_key::kTablesWithRefusedRows,
                        summary_key::kTablesWithDifferentCount,
                        summary_key::kColumnsLeftBehind,
                        summary_key::kChangedValues,
                        summary_key::kChangedColumns,
                        summary_key::kKeysReplaced};
  // Each key gets its own value, 8191 for the first up to 8197 for the last, so a count read into
  // the wrong field shows up as a mismatch in rejectSummary; the bound 7 is the number of keys in
  // the array.
  for (std::int64_t i = 0; i < 7; ++i) summary.SetNumber(keys[i], 8191 + i);
  // Runs after the counts are set, so a change can spoil one key of an otherwise complete summary.
  if (change) change(summary);
  return QByteArray::fromStdString(summary.Json());
}

}  // namespace

void ViewsTest::rejectSummary_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("found");
  QTest::newRow("the copy's summary") << CopySummary() << true;
  QTest::newRow("a check's summary")
      << CopySummary([](TRunSummary& s) { s.SetText(summary_key::kRun, RunName(TRunKind::Check)); })
      << false;
  // Written by hand with only one of the seven counts, so a summary that lacks the others must be
  // refused.
  QTest::newRow("a count missing") << QByteArray(R"({"run": "copy", "refusedRows": 1})") << false;
  QTest::newRow("a negative count")
      << CopySummary([](TRunSummary& s) { s.SetNumber(summary_key::kKeysReplaced, -1); }) << false;
  QTest::newRow("a count as text")
      << CopySummary([](TRunSummary& s) { s.SetText(summary_key::kRefusedRows, "8191"); }) << false;
  // The replace turns the count written as 8191 into 8191.5, a number that is no whole count.
  QTest::newRow("a fraction") << CopySummary().replace("8191", "8191.5") << false;
  // Dropping the last four bytes leaves JSON that ends before it is complete.
  QTest::newRow("cut short") << CopySummary().chopped(4) << false;
  // A line of plain text, not JSON, so counts that merely appear in a sentence are not taken.
  QTest::newRow("the reject file's last line")
      << QByteArray(
             "Abgewiesene Datens\xc3\xa4tze: 0 in 0 Tabellen; Tabellen mit abweichender "
             "Zeilenzahl: 0\r\n")
      << false;
  QTest::newRow("empty file") << QByteArray() << false;
}

// The wizard takes the copy's counts from the summary that the tool's own writer made, and
// nothing from a file that is not such a summary.
void ViewsTest::rejectSummary() {
  QFETCH(QByteArray, content);
  QFETCH(bool, found);
  QTemporaryDir tmp;
  const QString file = tmp.filePath("summary.json");
  WriteBytes(file, content);
  const std::optional<RejectSummary> summary = ReadRejectSummary(file);
  // Checked in every row: a refused file must yield no value at all, not a summary with zero
  // counts.
  QCOMPARE(summary.has_value(), found);
  if (found) {
    const RejectSummary& s = *summary;
    // The fields are listed in the order of the keys in CopySummary, so each is compared with the
    // value its own key was given, from rows at 8191 to keysReplaced at 8197.
    QCOMPARE((QList<qint64>{s.rows, s.tables, s.countTables, s.columnsLeft, s.changedValues,
                            s.changedColumns, s.keysReplaced}),
             (QList<qint64>{8191, 8192, 8193, 8194, 8195, 8196, 8197}));
    QVERIFY(s.anything());
  }
  // Also checked in every row: a path that was never written gives no summary.
  QVERIFY(!ReadRejectSummary(tmp.filePath("missing.json")).has_value());
}

// Texts from a database reach the wizard's window as the tool wrote them, whatever they hold;
// a byte that is no UTF-8 becomes U+FFFD, never a summary the wizard cannot read.
void ViewsTest::summaryTextsSurviveTheirWay() {
  // Three texts for the way through JSON and back: quotes and a backslash that need escaping,
  // control characters including a NUL, and a four-byte UTF-8 character next to markup.
  const std::vector<std::string> texts = {
      "Abgewiesen: EINSATZ; ID='a\"b\\c'; Spalte TXT: M\xc3\xbcller",
      std::string("tab\tline\nfeed\rnul") + '\0' + "esc\x1b del\x7f",
      "emoji \xf0\x9f\x9a\x92 and </b>"};
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Check));
  summary.SetFlag(summary_key::kCopyTakesAll, false);
  // Neither byte forms valid UTF-8 here, and the reader is expected to turn each one into its own
  // U+FFFD, as the comparison of summary below shows.
  summary.SetText(summary_key::kSummaryLine, "bad \xff\xc3 end");
  summary.SetTexts(summary_key::kFirstLosses, texts);
  QTemporaryDir tmp;
  const QString file = tmp.filePath("summary.json");
  WriteBytes(file, QByteArray::fromStdString(summary.Json()));
  // The 2 limits how many first losses are read: three are written, and only the first two are
  // expected back.
  const std::optional<CheckPrediction> prediction = ReadCheckPrediction(file, 2);
  QVERIFY(prediction.has_value());
  QVERIFY(!prediction->copyTakesAll);
  QCOMPARE(prediction->summary, QStringLiteral("bad \ufffd\ufffd end"));
  // The second text must come back with its tab, LF, CR, NUL, ESC and DEL unchanged.
  QCOMPARE(prediction->firstLosses,
           (QStringList{QString::fromStdString(texts[0]), QString::fromStdString(texts[1])}));
}

// A proof's verdict counts only when it agrees with its own count of differences.
void ViewsTest::proofVerdict_data() {
  QTest::addColumn<bool>("passed");
  QTest::addColumn<qint64>("differences");
  QTest::addColumn<bool>("found");
  QTest::newRow("passed") << true << 0LL << true;
  QTest::newRow("differences") << false << 3LL << true;
  // A passing flag beside three differences contradicts itself, so no verdict is read; the next
  // row is the reverse case.
  QTest::newRow("passed with differences") << true << 3LL << false;
  QTest::newRow("failed without differences") << false << 0LL << false;
}

void ViewsTest::proofVerdict() {
  QFETCH(bool, passed);
  QFETCH(qint64, differences);
  QFETCH(bool, found);
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Proof));
  summary.SetFlag(summary_key::kPassed, passed);
  // Fixed counts of 300 rows and 4000 values, expected back in rows and values beside the row's
  // own difference count.
  summary.SetNumber(summary_key::kRowsCompared, 300);
  summary.SetNumber(summary_key::kValuesCompared, 4000);
  summary.SetNumber(summary_key::kDifferences, differences);
  QTemporaryDir tmp;
  const QString file = tmp.filePath("summary.json");
  WriteBytes(file, QByteArray::fromStdString(summary.Json()));
  const std::optional<ProofVerdict> verdict = ReadProofVerdict(file);
  QCOMPARE(verdict.has_value(), found);
  if (found) {
    QCOMPARE(verdict->passed, passed);
    QCOMPARE((QList<qint64>{verdict->rows, verdict->values, verdict->differences}),
             (QList<qint64>{300, 4000, differences}));
  }
}

void ViewsTest::showFileOpenerOrWindow_data() {
  QTest::addColumn<QString>("opener");  // exit code of the opener; empty: no opener installed
  QTest::addColumn<bool>("window");
  // Exit code 0 means the opener handled the file, so no viewer window is expected; any other
  // code, or no opener at all, falls back to the window.
  QTest::newRow("opener opens it") << "0" << false;
  QTest::newRow("opener cannot open it") << "3" << true;
  QTest::newRow("no opener installed") << QString() << true;
}

// The opener is looked up in PATH; the tests put a stand-in there, or nothing.
void ViewsTest::showFileOpenerOrWindow() {
  QFETCH(QString, opener);
  QFETCH(bool, window);
  QTemporaryDir tmp;
  const QString bin = tmp.filePath("bin");
  QDir().mkpath(bin);
  if (!opener.isEmpty()) {
    WriteBytes(bin + "/xdg-open",
               QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\nexit %1\n")
                   .arg(opener)
                   .toUtf8());
    // Owner read and execute bits, so the script can be found and run through PATH.
    QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
  }
  const QString file = tmp.filePath("Datenumzug.log");
  // CR LF line ends, which the window is expected to show as plain LF.
  WriteBytes(file,
             "Zeile 1\r\nAbbruch: Gr\xc3\xbc\xc3\x9f"
             "e\r\n");
  // PATH holds only the temporary bin for this scope, so in the row without a script no installed
  // xdg-open can be found.
  ScopedEnv path("PATH", QFile::encodeName(bin));
  TestWindow w;
  ShowFile(&w, file);
  // The opener runs as its own process, so QTRY polls the file it writes until the comparison
  // holds or times out.
  if (!opener.isEmpty()) {
    // The stand-in's shell creates the file before it writes the name into it.
    QTRY_COMPARE(ReadBytes(bin + "/opened"), QFile::encodeName(file));
  }
  if (window) {
    // QTRY again, because the window appears only after the opener has failed.
    QTRY_VERIFY(w.findChild<QWidget*>("frmDatei") != nullptr);
    auto* memo = w.findChild<QPlainTextEdit*>("memoDatei");
    QVERIFY(memo && memo->isReadOnly());
    QCOMPARE(memo->toPlainText(), QStringLiteral("Zeile 1\nAbbruch: Grüße\n"));
  } else {
    // Waits 300 ms so a window that came late would already exist before its absence is checked.
    QTest::qWait(300);
    QVERIFY(w.findChild<QWidget*>("frmDatei") == nullptr);
  }
}

void ViewsTest::fileWindowNamesUnreadableFile() {
  TestWindow w;
  // A path that cannot be opened still returns a viewer, whose text names the file instead of
  // showing a content.
  QWidget* viewer = OpenFileWindow(&w, "/nonexistent/Datenumzug.log");
  auto* memo = viewer->findChild<QPlainTextEdit*>("memoDatei");
  // Only the start is compared, so whatever reason follows the colon is left open.
  QVERIFY(memo->toPlainText().startsWith(
      "Die Datei \"/nonexistent/Datenumzug.log\" konnte nicht geöffnet werden: "));
}

void ViewsTest::ribbonTemplates_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("size");
  // Each row pairs the name LoadResourceText takes with the upper-case file in the template
  // directory and that file's exact size in bytes.
  QTest::newRow("feuerwehr_fez") << "feuerwehr_fez"
                                 << "FEUERWEHR_FEZ" << 4123;
  QTest::newRow("feuerwehr_elw") << "feuerwehr_elw"
                                 << "FEUERWEHR_ELW" << 3922;
  QTest::newRow("hiorg") << "hiorg"
                         << "HIORG" << 4303;
  QTest::newRow("Leitstelle") << "Leitstelle"
                              << "LEITSTELLE" << 4251;
}

void ViewsTest::ribbonTemplates() {
  QFETCH(QString, name);
  QFETCH(QString, file);
  QFETCH(int, size);
  // WIZARD_TEMPLATE_DIR must be a string literal, since it is joined with "/" inside
  // QStringLiteral at compile time.
  const QByteArray bytes = ReadBytes(QStringLiteral(WIZARD_TEMPLATE_DIR "/") + file + ".xml");
  QCOMPARE(bytes.size(), size);
  const QString text = LoadResourceText(name);
  // Converting the loaded text back to Latin-1 must give the file's bytes exactly, so the resource
  // holds the same characters and line ends as the file.
  QCOMPARE(text.toLatin1(), bytes);
  // Latin-1, CR LF after every line, no lone LF or CR.
  QVERIFY(bytes.endsWith("</ribbon>\r\n"));
  // Equal counts prove the pairing: a lone LF would make count('\n') one larger than
  // count("\r\n"), and a lone CR would do the same to count('\r').
  QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
  QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
  // The literal is split right after the hex escape so the escape ends there; otherwise a
  // following hex digit such as e would be read as part of it.
  QVERIFY(
      bytes.contains("caption=\"Abschlie\xdf"
                     "en F9\""));
  QVERIFY(
      bytes.contains("caption=\"Ausr\xfc"
                     "stung suchen\" onclick=\"Ausr\xfc"
                     "stung\""));
  QVERIFY(
      bytes.contains("caption=\"\xdc"
                     "bersichts- fenster\""));
  // Each of the four templates holds exactly 14 groups.
  QCOMPARE(bytes.count("<group "), 14);
}

void ViewsTest::ribbonUnknownIsEmpty() {
  // A name that is no template, an empty name and a relative path with .. all give an empty text
  // rather than some other resource.
  QVERIFY(LoadResourceText("standard").isEmpty());
  QVERIFY(LoadResourceText("").isEmpty());
  QVERIFY(LoadResourceText("../style/vyn.qss").isEmpty());
}

void ViewsTest::consoleViewRewritesProgressLines() {
  ConsoleView view;
  // A lone CR returns to the start of the line, so each Kopiere line overwrites the one before; CR
  // LF ends a line, so only the last progress state stays.
  const QByteArray out =
      "Tabelle EINSATZ\r\nKopiere: 1 %\rKopiere: 50 %\rKopiere: 100 %\nFertig \xc3\xbc"
      "berall\r\n";
  // Delivered in small pieces, one of which splits the two bytes of the umlaut.
  for (int i = 0; i < out.size(); i += 5) view.appendOutput(out.mid(i, 5));
  // The umlaut must come out whole although its bytes arrive in separate calls, so appendOutput
  // has to hold an incomplete UTF-8 sequence until the next piece completes it.
  QCOMPARE(view.screenText(), QStringLiteral("Tabelle EINSATZ\nKopiere: 100 %\nFertig überall\n"));
  QVERIFY(view.isReadOnly());
}

QTEST_MAIN(ViewsTest)
#include "ViewsTest.moc"
