// The check run on the data page and the proof after the copy, with stand-in tools against the
// MariaDB test server. The test program copies itself into a fresh directory beside stand-ins of
// Erstanlage and Datenumzug and runs the copy there, so the window finds them as the installed
// wizard finds the tools. The stand-in Erstanlage really creates the scratch database (through the
// server's socket), so that its drop can be seen on the server.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ServerAdmin.h"
#include "StagedRun.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "contract/RunSummary.h"
#include "mdlservices.h"

using namespace server_admin;

namespace {

// Erstanlage creates the database of -mdbdb and ends as STANDIN_CREATE_EXIT says; Datenumzug
// copies (exit 0, after STANDIN_COPY_SLEEP seconds), or with -check / -verify removes its summary
// as the tool does, notes whether the database of -mdbdb exists, waits STANDIN_SLEEP seconds and
// puts "standin.<mode>.summary" in the summary's place when there is one, ending with STANDIN_EXIT.
// Each records its arguments its password variables and its process id per mode.
const char* kStandIn = R"(#!/bin/sh
d=$(dirname "$0")
n=$(basename "$0")
mode=copy; db=; prev=
for a in "$@"; do
  case "$a" in -check) mode=check;; -verify) mode=proof;; esac
  [ "$prev" = -mdbdb ] && db=$a
  prev=$a
done
[ "$n" = Erstanlage ] && mode=create
for a in "$@"; do printf '%s\0' "$a"; done > "$d/$mode.args"
echo $$ > "$d/$mode.pid"
printf '%s\0' "VYN_MDBPASS=${VYN_MDBPASS-}" "VYN_FBPASS=${VYN_FBPASS-}" > "$d/$mode.env"
sql() { mariadb --no-defaults --socket="$STANDIN_SOCKET" -uroot -N -B -e "$1"; }
case $mode in
create)
  echo "Erzeuge Datenbank..."
  sql "CREATE DATABASE \`$db\`" || exit 1
  [ "${STANDIN_CREATE_EXIT:-0}" = 0 ] && echo "Füge Grunddaten ein"
  exit "${STANDIN_CREATE_EXIT:-0}";;
check|proof)
  summary="$d/Datenumzug_Pruefung_Ergebnis.json"
  [ $mode = proof ] && summary="$d/Datenumzug_Nachweis_Ergebnis.json"
  rm -f "$summary"
  sql "SHOW DATABASES LIKE '$db'" > "$d/$mode.database"
  echo "Lese Tabellen ..."
  sleep "${STANDIN_SLEEP:-0}"
  [ -f "$d/standin.$mode.summary" ] && cp "$d/standin.$mode.summary" "$summary"
  echo "Abbruch: Ende des Stand-ins"
  exit "${STANDIN_EXIT:-0}";;
*)
  sleep "${STANDIN_COPY_SLEEP:-0}"
  echo "Migrieren der Daten abgeschlossen"
  exit 0;;
esac
)";

QString AppFile(const QString& name) { return TfrmMigrate::AppDirectory() + name; }

QStringList RecordedArgs(const char* mode) {
  QStringList items =
      QString::fromUtf8(ReadBytes(AppFile(mode + QStringLiteral(".args")))).split(QChar(u'\0'));
  items.removeLast();
  return items;
}

// Scratch databases that this process's windows created on the server (those of other test
// runs on the same server are not looked at).
QString ScratchDatabases() {
  return Admin(QStringLiteral("SHOW DATABASES LIKE 'vovud\\_pruefung\\_%1\\_%'").arg(getpid()));
}

bool DatabaseExists(const QString& name) {
  return Admin("SHOW DATABASES LIKE '" + name + "'") == name;
}

// Has the stand-in of `mode` ended (its process id no longer taken)?
bool StandInGone(const char* mode) {
  const qint64 pid = ReadBytes(AppFile(mode + QStringLiteral(".pid"))).trimmed().toLongLong();
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0;
}

// A window on the test server's root session (the probe's, with the initial password).
std::unique_ptr<TestWindow> ProbedWindow() {
  auto w = std::make_unique<TestWindow>();
  w->show();
  if (!QTest::qWaitFor([&] { return !w->startPage()->rootAccessText().isEmpty(); }))
    qWarning("the window's probe did not end");
  w->setCurrentPage(w->dataPage());
  return w;
}

QByteArray CheckSummary(bool copyTakesAll, const char* line,
                        const std::vector<std::string>& losses) {
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Check));
  summary.SetFlag(summary_key::kCopyTakesAll, copyTakesAll);
  summary.SetText(summary_key::kSummaryLine, line);
  summary.SetTexts(summary_key::kFirstLosses, losses);
  return QByteArray::fromStdString(summary.Json());
}

QByteArray ProofSummary(bool passed, qint64 rows, qint64 values, qint64 differences) {
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Proof));
  summary.SetFlag(summary_key::kPassed, passed);
  summary.SetNumber(summary_key::kRowsCompared, rows);
  summary.SetNumber(summary_key::kValuesCompared, values);
  summary.SetNumber(summary_key::kDifferences, differences);
  return QByteArray::fromStdString(summary.Json());
}

const QByteArray kCleanCheck =
    CheckSummary(true,
                 "Abgewiesene Datens\xc3\xa4tze: 0 in 0 Tabellen; nicht \xc3\xbc"
                 "bernehmbare Tabellen: 0; Verweise ohne Elterndatensatz: 0; ge\xc3\xa4nderte "
                 "Werte: 0",
                 {});
const QByteArray kRefusingCheck = CheckSummary(
    false,
    "Abgewiesene Datens\xc3\xa4tze: 2 in 1 Tabellen; nicht \xc3\xbc"
    "bernehmbare Tabellen: 0",
    {"Abgewiesen: EINSATZ; ID=3; Schl\xc3\xbcssel: Duplicate entry 'M\xc3\x9cLLER' for key 'NAME'",
     "Nicht \xc3\xbc"
     "bernommen: FAHRZEUG; Spalte EIGEN fehlt in der MariaDB; 29 Werte",
     "Abgewiesen: EINSATZ; ID=9; Spalte NUM: <b>Zahl</b> zu gro\xc3\x9f"});

}  // namespace

class CheckProofTest : public QObject {
  Q_OBJECT
  QTemporaryDir units_;

 private slots:
  void initTestCase() {
    UseTestServer();
    RestoreRootAccounts();
    if (!LoginWorks("QXW")) QSKIP("MariaDB test server not reachable");
    qputenv("STANDIN_SOCKET", QByteArray::fromStdString(
                                  testservers::MariaDbSocket(testservers::kMariaDbLowerCasePort)));
    // No server module is installed: the final page writes no configuration file.
    mdlservices::SetUnitDirectories({units_.path()});
  }

  void init() {
    for (const char* var :
         {"STANDIN_CREATE_EXIT", "STANDIN_EXIT", "STANDIN_SLEEP", "STANDIN_COPY_SLEEP"})
      qunsetenv(var);
    for (const QString& file :
         QDir(TfrmMigrate::AppDirectory())
             .entryList({"*.args", "*.env", "*.pid", "*.database", "standin.*", "Datenumzug_*.log",
                         "Datenumzug_*.json", "*.lauf", "*.ausgabe", "*.exitcode", "*.aufruf"}))
      QFile::remove(AppFile(file));
  }

  void cleanupTestCase() {
    Admin("DROP DATABASE IF EXISTS VOVud");
    mdlservices::SetUnitDirectories({});
  }

  // The check's outcome on the data page; the scratch database exists while the check runs and
  // is gone afterwards in every case.
  void checkShowsPredictionsAndDropsScratch_data() {
    QTest::addColumn<QByteArray>("summary");  // what the check writes; empty: none
    QTest::addColumn<QByteArray>("createExit");
    QTest::addColumn<QByteArray>("checkExit");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    QTest::addColumn<bool>("reportButton");
    QTest::newRow("passes") << kCleanCheck << QByteArray("0") << QByteArray("0")
                            << QStringList{"Ein Datenumzug würde alle Datensätze übernehmen.",
                                           "Abgewiesene Datensätze: 0 in 0 Tabellen; nicht"}
                            << QStringList{"Abgewiesen:"} << true;
    // The first two lines that lose data are named; markup in them is shown as it stands.
    QTest::newRow("refusals") << kRefusingCheck << QByteArray("0") << QByteArray("1")
                              << QStringList{"Ein Datenumzug würde nicht alle Daten übernehmen:",
                                             "Abgewiesene Datensätze: 2 in 1 Tabellen",
                                             "Abgewiesen: EINSATZ; ID=3; Schlüssel: Duplicate",
                                             "Nicht übernommen: FAHRZEUG; Spalte EIGEN"}
                              << QStringList{"ID=9", "Geändert"} << true;
    QTest::newRow("check aborted")
        << QByteArray() << QByteArray("0") << QByteArray("1")
        << QStringList{"Die Prüfung ist nicht zu Ende gelaufen (Exit-Code 1).",
                       "Abbruch: Ende des Stand-ins"}
        << QStringList{"würde"} << false;
    QTest::newRow("creation fails")
        << kCleanCheck << QByteArray("1") << QByteArray("0")
        << QStringList{"Die Prüfdatenbank konnte nicht angelegt werden. Erstanlage meldete:\n"
                       "Erzeuge Datenbank..."}
        << QStringList{"würde"} << false;
  }
  void checkShowsPredictionsAndDropsScratch() {
    QFETCH(QByteArray, summary);
    QFETCH(QByteArray, createExit);
    QFETCH(QByteArray, checkExit);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    QFETCH(bool, reportButton);
    qputenv("STANDIN_CREATE_EXIT", createExit);
    qputenv("STANDIN_EXIT", checkExit);
    if (!summary.isEmpty()) WriteBytes(AppFile("standin.check.summary"), summary);
    auto w = ProbedWindow();
    w->dataPage()->edit_fdb_db()->setText(QStringLiteral("/srv/VYN Daten/alt.fdb"));
    w->dataPage()->cb_ownfields()->setChecked(true);
    w->dataPage()->btncheck()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QVERIFY(w->dataPage()->btncancel()->isVisible());
    QVERIFY(!w->dataPage()->scButton2()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w->dataPage()->Panel_pruefung()->isVisible(), 20000);
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QVERIFY(!w->dataPage()->btncancel()->isVisible());
    QVERIFY(w->dataPage()->scButton2()->isEnabled());
    QVERIFY(ScratchDatabases().isEmpty());

    const QString text = w->dataPage()->Label23()->text();
    for (const QString& part : shown) QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString& part : notShown) QVERIFY2(!text.contains(part), qPrintable(text));
    QCOMPARE(w->dataPage()->btncheckreport()->isVisible(), reportButton);

    // Erstanlage made a scratch database of a plain name of its own; the check used it with the
    // copy's switches and entries.
    const QStringList creation = RecordedArgs("create");
    QCOMPARE(creation.size(), 4);
    QCOMPARE(creation.mid(0, 3), (QStringList{"-mdbport", Port(), "-mdbdb"}));
    const QString scratch = creation[3];
    QVERIFY2(QRegularExpression(QStringLiteral("^vovud_pruefung_%1_\\d+$").arg(getpid()))
                 .match(scratch)
                 .hasMatch(),
             qPrintable(scratch));
    if (createExit != "0") {
      QVERIFY(!QFile::exists(AppFile("check.args")));
      return;
    }
    QCOMPARE(ReadBytes(AppFile("check.database")).trimmed(), scratch.toUtf8());
    QStringList copy = w->DatenumzugArguments().arguments;
    copy[1] = scratch;
    QCOMPARE(RecordedArgs("check"), copy << "-check");
  }

  // Cancelling, and closing the window, end the check's tool and drop the scratch database.
  void checkEndedByCancelOrClose_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("cancelled") << false;
    QTest::newRow("window closed") << true;
  }
  void checkEndedByCancelOrClose() {
    QFETCH(bool, close);
    qputenv("STANDIN_SLEEP", "30");
    WriteBytes(AppFile("standin.check.summary"), kCleanCheck);
    auto w = ProbedWindow();
    w->dataPage()->btncheck()->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(AppFile("check.database")), 20000);
    QVERIFY(!ScratchDatabases().isEmpty());
    if (close) {
      QVERIFY(w->close());
      QVERIFY(w->questions.isEmpty());
    } else {
      w->dataPage()->btncancel()->click();
      QVERIFY(w->dataPage()->Panel_pruefung()->isVisible());
      QVERIFY2(w->dataPage()->Label23()->text().startsWith("Die Prüfung wurde abgebrochen"),
               qPrintable(w->dataPage()->Label23()->text()));
      QVERIFY(!w->dataPage()->btncheckreport()->isVisible());
      QVERIFY(w->dataPage()->btncheck()->isEnabled());
    }
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QVERIFY(StandInGone("check"));
    QVERIFY(ScratchDatabases().isEmpty());
    QVERIFY(!QFile::exists(AppFile("Datenumzug_Pruefung.log")));
  }

  // A wizard that crashed left its scratch database: the next one drops it at its start, but not
  // one of a wizard that still runs.
  void leftoverScratchDroppedAtStart() {
    QProcess ended;
    ended.start(QStringLiteral("true"));
    const qint64 deadPid = ended.processId();
    ended.waitForFinished();
    const QString leftover = QStringLiteral("vovud_pruefung_%1_1").arg(deadPid);
    const QString running = QStringLiteral("vovud_pruefung_%1_1").arg(getppid());
    Admin("CREATE DATABASE " + leftover + "; CREATE DATABASE " + running);
    struct Drop {
      QString name;
      ~Drop() { Admin("DROP DATABASE IF EXISTS " + name); }
    } drop{running};
    auto w = ProbedWindow();
    // The start page passed with the existing password, which stays as it is.
    w->setCurrentPage(w->startPage());
    w->startPage()->ShowExistingPasswordMode();
    w->startPage()->pw_root()->setText(QStringLiteral("QXW"));
    w->startPage()->btnnext()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    RestoreRootAccounts();
    QVERIFY(!DatabaseExists(leftover));
    QVERIFY(DatabaseExists(running));
  }

  // After a copy that ended well and the wizard's own rows, the proof runs with the copy's
  // switches; its verdict decides the final page's headline.
  void proofVerdictOnFinalPage_data() {
    QTest::addColumn<QByteArray>("summary");
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("reportButton");
    QTest::newRow("passed") << ProofSummary(true, 120, 900, 0) << QByteArray("0")
                            << "Migration erfolgreich abgeschlossen"
                            << "Nachweis bestanden: 120 Zeilen, 900 Werte verglichen" << false;
    QTest::newRow("differences")
        << ProofSummary(false, 120, 900, 2) << QByteArray("1")
        << "Migration mit Abweichungen abgeschlossen"
        << "Nachweis mit Abweichungen: 2 Abweichungen (120 Zeilen, 900 Werte verglichen)" << true;
    QTest::newRow("aborted") << QByteArray() << QByteArray("1")
                             << "Migration ohne Nachweis abgeschlossen"
                             << "Nachweis nicht geführt (Exit-Code 1): Abbruch: Ende des Stand-ins"
                             << true;
  }
  void proofVerdictOnFinalPage() {
    QFETCH(QByteArray, summary);
    QFETCH(QByteArray, exitCode);
    QFETCH(QString, headline);
    QFETCH(QString, verdict);
    QFETCH(bool, reportButton);
    qputenv("STANDIN_EXIT", exitCode);
    if (!summary.isEmpty()) WriteBytes(AppFile("standin.proof.summary"), summary);
    CreateCopiedTarget();
    auto w = ProbedWindow();
    w->dataPage()->edit_fdb_pass()->setText(QStringLiteral("fb geheim"));
    w->dataPage()->scButton2()->click();
    // What is typed while the copy runs does not reach its proof.
    w->dataPage()->edit_fdb_db()->setText(QStringLiteral("/andere.fdb"));
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->finalPage(), 20000);
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QCOMPARE(w->finalPage()->Label15()->text(), headline);
    QCOMPARE(w->finalPage()->Label26()->text(), verdict);
    QCOMPARE(w->finalPage()->btnproofreport()->isVisible(), reportButton);
    // The proof compared what the wizard left: its version and ribbon rows were stored before.
    QCOMPARE(ReadBytes(AppFile("proof.database")).trimmed().toLower(), QByteArray("vovud"));
    QCOMPARE(RecordedArgs("proof"), RecordedArgs("copy") << "-verify");
  }

  // Cancelling the proof leads to the final page, which claims no success.
  void proofCancelled() {
    qputenv("STANDIN_SLEEP", "30");
    CreateCopiedTarget();
    auto w = ProbedWindow();
    w->dataPage()->scButton2()->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(AppFile("proof.database")), 20000);
    QVERIFY(w->dataPage()->btncancel()->isVisible());
    w->dataPage()->btncancel()->click();
    QCOMPARE(w->currentPage(), w->finalPage());
    QVERIFY(StandInGone("proof"));
    QCOMPARE(w->finalPage()->Label15()->text(),
             QStringLiteral("Migration ohne Nachweis abgeschlossen"));
    QVERIFY2(w->finalPage()->Label26()->text().startsWith("Nachweis abgebrochen"),
             qPrintable(w->finalPage()->Label26()->text()));
  }

  // A proof outlives its window; the next wizard follows it and shows its verdict.
  void proofFollowedByNextWizard() {
    qputenv("STANDIN_SLEEP", "2");
    WriteBytes(AppFile("standin.proof.summary"), ProofSummary(true, 5, 7, 0));
    CreateCopiedTarget();
    auto w = ProbedWindow();
    w->dataPage()->scButton2()->click();
    QTRY_VERIFY_WITH_TIMEOUT(w->JvVerifyDB->running(), 20000);
    w.reset();
    auto next = ProbedWindow();
    QVERIFY(next->ResumeEarlierRun());
    QTRY_COMPARE_WITH_TIMEOUT(next->currentPage(), next->finalPage(), 20000);
    QCOMPARE(next->finalPage()->Label26()->text(),
             QStringLiteral("Nachweis bestanden: 5 Zeilen, 7 Werte verglichen"));
    QVERIFY2(next->dataPage()->console()->screenText().contains("Lese Tabellen"),
             qPrintable(next->dataPage()->console()->screenText()));
    QCOMPARE(next->finalPage()->Label15()->text(),
             QStringLiteral("Migration erfolgreich abgeschlossen"));
  }

  // A copy outlives its window. The next wizard shows the copy's source read-only and proves
  // the copy with its own call, passwords included: while it still runs, and also when it
  // ended before the next window got past its start page (kept on the data page's choice).
  void proofOfEarlierCopy_data() {
    QTest::addColumn<bool>("endedBefore");
    QTest::newRow("copy still running") << false;
    QTest::newRow("copy ended while no window was open") << true;
  }
  void proofOfEarlierCopy() {
    QFETCH(bool, endedBefore);
    qputenv("STANDIN_COPY_SLEEP", endedBefore ? "0" : "2");
    WriteBytes(AppFile("standin.proof.summary"), ProofSummary(true, 5, 7, 0));
    CreateCopiedTarget();
    auto w = ProbedWindow();
    w->dataPage()->edit_fdb_db()->setText(QStringLiteral("/srv/alt.fdb"));
    w->dataPage()->edit_fdb_user()->setText(QStringLiteral("ALTER_NUTZER"));
    w->dataPage()->edit_fdb_pass()->setText(QStringLiteral("fb geheim"));
    w->dataPage()->cb_ownfields()->setChecked(true);
    w->dataPage()->scButton2()->click();
    QVERIFY(w->JvMigrateDB->running());
    const RunFiles files = w->JvMigrateDB->files();
    w.reset();
    if (endedBefore) QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(files.exitCode), 10000);
    auto next = ProbedWindow();
    QVERIFY(next->ResumeEarlierRun());
    QCOMPARE(next->currentPage(), next->dataPage());
    // The earlier copy's entries, not the presets, and none of them can be changed.
    QCOMPARE(next->dataPage()->edit_fdb_db()->text(), QStringLiteral("/srv/alt.fdb"));
    QCOMPARE(next->dataPage()->edit_fdb_user()->text(), QStringLiteral("ALTER_NUTZER"));
    QCOMPARE(next->dataPage()->edit_fdb_pass()->text(), QStringLiteral("fb geheim"));
    QVERIFY(next->dataPage()->cb_ownfields()->isChecked());
    for (const QLineEdit* field :
         {next->dataPage()->edit_fdb_db(), next->dataPage()->edit_fdb_user(),
          next->dataPage()->edit_fdb_pass()})
      QVERIFY(field->isReadOnly());
    QVERIFY(!next->dataPage()->cb_ownfields()->isEnabled());
    if (endedBefore) {
      QVERIFY(next->dataPage()->Panel_umzug()->isVisible());
      next->dataPage()->btnkeepmove()->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(next->currentPage(), next->finalPage(), 20000);
    QVERIFY2(next->errors.isEmpty(), qPrintable(next->errors.join('|')));
    QCOMPARE(next->finalPage()->Label26()->text(),
             QStringLiteral("Nachweis bestanden: 5 Zeilen, 7 Werte verglichen"));
    QCOMPARE(RecordedArgs("proof"), RecordedArgs("copy") << "-verify");
    QVERIFY(RecordedArgs("proof").contains(QStringLiteral("/srv/alt.fdb")));
    QCOMPARE(ReadBytes(AppFile("proof.env")), ReadBytes(AppFile("copy.env")));
    QVERIFY(ReadBytes(AppFile("proof.env")).contains("VYN_FBPASS=fb geheim"));
  }

  // A finished copy whose call is not recorded cannot be proven: the final page says so and
  // why, and makes no claim of success.
  void copyWithoutRecordedCallNamesWhyNoProof() {
    CreateCopiedTarget();
    auto w = ProbedWindow();
    w->dataPage()->scButton2()->click();
    const RunFiles files = w->JvMigrateDB->files();
    w.reset();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(files.exitCode), 10000);
    QVERIFY(QFile::remove(files.call));
    auto next = ProbedWindow();
    QVERIFY(next->ResumeEarlierRun());
    next->dataPage()->btnkeepmove()->click();
    QCOMPARE(next->currentPage(), next->finalPage());
    QVERIFY(!QFile::exists(AppFile("proof.args")));
    QCOMPARE(next->finalPage()->Label15()->text(),
             QStringLiteral("Migration ohne Nachweis abgeschlossen"));
    QVERIFY2(next->finalPage()->Label26()->toolTip().startsWith(
                 "Kein Nachweis: Der Aufruf des Umzugs ist nicht aufgezeichnet (\"" + files.call +
                 "\" fehlt)."),
             qPrintable(next->finalPage()->Label26()->toolTip()));
  }

 private:
  // VOVud as a copy leaves it, with the rows that the wizard rewrites after the copy.
  static void CreateCopiedTarget() {
    Admin(
        "DROP DATABASE IF EXISTS VOVud; CREATE DATABASE VOVud CHARACTER SET utf8mb4; CREATE "
        "TABLE VOVud.OPTIONEN (NAME VARCHAR(50), WERT VARCHAR(255)); INSERT INTO VOVud.OPTIONEN "
        "VALUES ('DBVERSION','4.9.14'); CREATE TABLE VOVud.XMLCORE (ID INT AUTO_INCREMENT "
        "PRIMARY KEY, BEZEICHNUNG VARCHAR(30), XML LONGTEXT, ONLYON VARCHAR(500));");
  }
};

// Copies this program and the stand-ins into a fresh directory and runs the copy there.
static int RunStaged(int argc, char** argv) {
  QTemporaryDir tmp;
  const QString dir = tmp.filePath("Wizard Check");
  QDir().mkpath(dir);
  if (!WriteStandInTools(dir, kStandIn)) return 2;
  return RunCopyOfSelf(dir + "/Umzugsassistent-check", argc, argv, "WIZARD_CHECK_STAGED");
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("WIZARD_CHECK_STAGED")) return RunStaged(argc, argv);
  QApplication app(argc, argv);
  CheckProofTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CheckProofTest.moc"
