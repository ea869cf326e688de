// Running the two tools. The test program copies itself into a directory whose name holds blanks
// and a quote, puts stand-in tools beside the copy and runs the copy, so the window finds the
// tools in its own directory exactly as the installed wizard does.
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "StagedRun.h"
#include "TestWindow.h"

namespace {

// Records its arguments and its command line as the process list shows it, NUL-separated, and
// the password variables of its environment beside itself, prints a progress line and ends with
// STANDIN_EXIT. STANDIN_LINES more lines follow, one every 0.1 s, before the end marker.
const char* kStandIn = R"(#!/bin/sh
d=$(dirname "$0")
n=$(basename "$0")
for a in "$@"; do printf '%s\0' "$a"; done > "$d/$n.args"
cat /proc/$$/cmdline > "$d/$n.cmdline"
printf '%s\0' "VYN_MDBPASS=${VYN_MDBPASS-(nicht gesetzt)}" "VYN_FBPASS=${VYN_FBPASS-(nicht gesetzt)}" > "$d/$n.env"
printf 'Start %s\r\nKopiere 10 %%\rKopiere 100 %%\n' "$n"
i=0
while [ "$i" -lt "${STANDIN_LINES:-0}" ]; do echo "Zeile $i"; sleep 0.1; i=$((i+1)); done
echo fertig > "$d/$n.finished"
exit "${STANDIN_EXIT:-0}"
)";

// What the stand-in recorded: "args", "cmdline" or "env".
QStringList Recorded(const QString& tool, const char* what) {
  QFile f(TfrmMigrate::AppDirectory() + tool + "." + what);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList items = QString::fromUtf8(f.readAll()).split(QChar(u'\0'));
  items.removeLast();  // after the last NUL
  return items;
}

QStringList RecordedArgs(const QString& tool) { return Recorded(tool, "args"); }

// The passwords travel in the environment, which only root can read, never in the command line.
void ExpectPasswordsOnlyInTheEnvironment(const QString& tool, const QStringList& environment) {
  QCOMPARE(Recorded(tool, "env"), environment);
  const QString cmdline = Recorded(tool, "cmdline").join(QChar(u' '));
  QVERIFY2(!cmdline.isEmpty(), "no command line recorded");
  QVERIFY2(!cmdline.contains(QStringLiteral("Pa ss")), qPrintable(cmdline));
  QVERIFY2(!cmdline.contains(QStringLiteral("pass")), qPrintable(cmdline));
}

void Reset(const QString& tool) {
  for (const char* what : {".args", ".cmdline", ".env", ".finished"})
    QFile::remove(TfrmMigrate::AppDirectory() + tool + what);
  ToolProcess(TfrmMigrate::AppDirectory() + tool).forget();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Set in a wizard process of its own that this test starts and then kills: the process starts
// Datenumzug from the data page and waits.
constexpr char kStartMigrationRole[] = "WIZARD_TOOLS_START_MIGRATION";

// Starts this program as such a wizard, in a process group of its own as a terminal's job is.
pid_t StartWizardProcess() {
  const QByteArray self = QFile::encodeName(QFile::symLinkTarget("/proc/self/exe"));
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    setenv(kStartMigrationRole, "1", 1);
    execl(self.constData(), self.constData(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// A window whose root password is `password`: the existing-password path takes the field's
// text as it stands; the reconnect fails since no server listens on the port of this run.
std::unique_ptr<TestWindow> WindowWithPassword(const QString& password) {
  auto w = std::make_unique<TestWindow>();
  w->startPage()->ShowExistingPasswordMode();
  w->startPage()->pw_root()->setText(password);
  w->btnnextClick();
  return w;
}

const QString kPassword = QStringLiteral("Pa ss\"wo'rd\\ $HOME");

// The wizard process that StartWizardProcess starts.
int StartMigrationAndWait() {
  auto w = WindowWithPassword(QStringLiteral("geheim123"));
  w->setCurrentPage(w->dataPage());
  w->dataPage()->scButton2()->click();
  return w->JvMigrateDB->running() ? QApplication::exec() : 3;
}

}  // namespace

class ToolsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    qputenv("STANDIN_EXIT", "0");
    qputenv("STANDIN_LINES", "0");
    Reset("Erstanlage");
    Reset("Datenumzug");
  }

  void creationArgumentsAndAnyExitCode_data() {
    QTest::addColumn<QByteArray>("exitCode");
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("1") << QByteArray("1");
    QTest::newRow("7") << QByteArray("7");
  }
  void creationArgumentsAndAnyExitCode() {
    QFETCH(QByteArray, exitCode);
    qputenv("STANDIN_EXIT", exitCode);
    auto w = WindowWithPassword(kPassword);
    QCOMPARE(w->password(), kPassword);
    w->setCurrentPage(w->creationPage());
    w->messages.clear();
    w->creationPage()->scButton1()->click();
    QVERIFY(w->JvCreateDB->running());
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->dataPage(), 10000);
    // The port of this run is passed on, since it is not the tools' default.
    QCOMPARE(RecordedArgs("Erstanlage"), (QStringList{"-mdbport", "1"}));
    ExpectPasswordsOnlyInTheEnvironment("Erstanlage",
                                        {"VYN_MDBPASS=" + kPassword, "VYN_FBPASS=(nicht gesetzt)"});
    QVERIFY(w->messages.isEmpty());
    QVERIFY(w->errors.isEmpty());
    QCOMPARE(w->creationPage()->console()->screenText(),
             QStringLiteral("Start Erstanlage\nKopiere 100 %\n"));
    QVERIFY(!w->JvCreateDB->running());
    // Judged by its exit code alone: after a failure the data page says what it reported.
    QCOMPARE(w->dataPage()->Panel_erstanlage()->isHidden(), exitCode == "0");
    QVERIFY2(w->dataPage()->Label20()->text().contains("Kopiere 100 %") || exitCode == "0",
             qPrintable(w->dataPage()->Label20()->text()));
  }

  void migrationArguments_data() {
    QTest::addColumn<bool>("ownFields");
    QTest::newRow("without own fields") << false;
    QTest::newRow("with own fields") << true;
  }
  void migrationArguments() {
    QFETCH(bool, ownFields);
    qputenv("STANDIN_EXIT", "1");
    auto w = WindowWithPassword(kPassword);
    w->setCurrentPage(w->dataPage());
    const QString fdb = QStringLiteral("/srv/VYN Daten/\"alt\" 'x'.fdb");
    w->dataPage()->edit_fdb_db()->setText(fdb);
    w->dataPage()->edit_fdb_user()->setText(QStringLiteral(" SYSDBA "));  // taken untrimmed
    w->dataPage()->edit_fdb_pass()->setText(QStringLiteral("-fb pass"));
    w->dataPage()->cb_ownfields()->setChecked(ownFields);
    w->dataPage()->scButton2()->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->errorPage(), 10000);
    QStringList expected = {
        "-mdbdb", "VOVud",   "-mdbuser", "root",          "-mdbport",      "1",     "-fbdb",
        fdb,      "-fbuser", " SYSDBA ", "-fixstructure", "-ignoreerrors", "-debug"};
    if (ownFields) expected << "-fixmissingcolumns";
    QCOMPARE(RecordedArgs("Datenumzug"), expected);
    ExpectPasswordsOnlyInTheEnvironment("Datenumzug",
                                        {"VYN_MDBPASS=" + kPassword, "VYN_FBPASS=-fb pass"});
  }

  void migrationExitCodeLeadsToPage_data() {
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("generalError");
    QTest::newRow("1: error page") << QByteArray("1") << "tab_fehler" << false;
    QTest::newRow("3: error page") << QByteArray("3") << "tab_fehler" << false;
    // Success reconnects to the database; with no server the data page stays with the error.
    QTest::newRow("0: finishing fails, data page stays") << QByteArray("0") << "tabmigrate" << true;
  }
  void migrationExitCodeLeadsToPage() {
    QFETCH(QByteArray, exitCode);
    QFETCH(QString, page);
    QFETCH(bool, generalError);
    qputenv("STANDIN_EXIT", exitCode);
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    w->setCurrentPage(w->dataPage());
    w->dataPage()->scButton2()->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(TfrmMigrate::AppDirectory() + "Datenumzug.finished"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->JvMigrateDB->running(), 10000);
    QCOMPARE(w->currentPage()->objectName(), page);
    QCOMPARE(!w->errors.isEmpty(), generalError);
    // The error page shows what the failed run wrote.
    if (page == QLatin1String("tab_fehler"))
      QCOMPARE(w->errorPage()->output(), QStringLiteral("Start Datenumzug\nKopiere 100 %\n"));
  }

  // The desktop's opener (a stand-in found through PATH) gets the run log beside the wizard.
  void errorPageOpensRunLog() {
    QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    TestWindow w;
    w.setCurrentPage(w.errorPage());
    w.errorPage()->scButton3()->click();
    QTRY_VERIFY(QFile::exists(bin.filePath("opened")));
    qputenv("PATH", path);
    QFile opened(bin.filePath("opened"));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(QFile::decodeName(opened.readAll()), TfrmMigrate::AppDirectory() + "Datenumzug.log");
    QVERIFY(TfrmMigrate::AppDirectory().contains(" 'q'/"));
  }

  void secondStartRefused() {
    qputenv("STANDIN_EXIT", "1");
    qputenv("STANDIN_LINES", "10");
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    w->setCurrentPage(w->dataPage());
    w->dataPage()->scButton2()->click();
    const qint64 pid = w->JvMigrateDB->pid();
    w->dataPage()->scButton2()->click();
    QCOMPARE(w->errors, QStringList{QStringLiteral("Der Prozess läuft bereits.")});
    QCOMPARE(w->JvMigrateDB->pid(), pid);
    QCOMPARE(w->currentPage(), w->dataPage());
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->errorPage(), 10000);
    // The running tool was not disturbed: all its lines arrived, in one run.
    QVERIFY(w->dataPage()->console()->screenText().endsWith("Zeile 9\n"));
    QCOMPARE(w->dataPage()->console()->screenText().count("Start Datenumzug"), 1);
  }

  void toolMissingReportedAndRetryable() {
    const QString tool = TfrmMigrate::AppDirectory() + "Erstanlage";
    QVERIFY(QFile::rename(tool, tool + ".away"));
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    w->setCurrentPage(w->creationPage());
    w->creationPage()->scButton1()->click();
    QVERIFY(QFile::rename(tool + ".away", tool));
    QCOMPARE(w->errors.size(), 1);
    QVERIFY2(w->errors[0].contains(tool), qPrintable(w->errors[0]));
    QVERIFY(!w->JvCreateDB->running());
    QCOMPARE(w->currentPage(), w->creationPage());
    w->creationPage()->scButton1()->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->dataPage(), 10000);
  }

  // The wizard's process is killed (a lost display ends it) or its process group hung up (a
  // dropped ssh connection) while Datenumzug runs. The tool runs on, and a new window finds the
  // run, shows its output from the first line and handles its end.
  void runSurvivesLostWizard_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QString>("page");
    QTest::newRow("killed, run fails: error page")
        << int(SIGKILL) << QByteArray("1") << "tab_fehler";
    // Ending well leads to the final steps; with no server here they fail on the data page.
    QTest::newRow("hung up, run ends well: final steps")
        << int(SIGHUP) << QByteArray("0") << "tabmigrate";
  }
  void runSurvivesLostWizard() {
    QFETCH(int, signal);
    QFETCH(QByteArray, exitCode);
    QFETCH(QString, page);
    qputenv("STANDIN_EXIT", exitCode);
    qputenv("STANDIN_LINES", "30");
    const QString output = TfrmMigrate::AppDirectory() + "Datenumzug.ausgabe";
    const pid_t wizard = StartWizardProcess();
    QVERIFY(wizard > 0);
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(output).contains("Zeile 2"), 10000);
    QCOMPARE(kill(-wizard, signal), 0);
    int status = 0;
    QCOMPARE(waitpid(wizard, &status, 0), wizard);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(!QFile::exists(TfrmMigrate::AppDirectory() + "Datenumzug.finished"));

    // The start page cannot pass without a server here; what follows it is asked directly.
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    QVERIFY(w->ResumeEarlierRun());
    QCOMPARE(w->currentPage(), w->dataPage());
    QVERIFY(w->JvMigrateDB->running());
    QTRY_VERIFY_WITH_TIMEOUT(!w->JvMigrateDB->running(), 15000);
    QVERIFY(QFile::exists(TfrmMigrate::AppDirectory() + "Datenumzug.finished"));
    QCOMPARE(w->currentPage()->objectName(), page);
    const QString seen =
        page == "tab_fehler" ? w->errorPage()->output() : w->dataPage()->console()->screenText();
    QVERIFY2(seen.startsWith("Start Datenumzug\nKopiere 100 %\nZeile 0\n"), qPrintable(seen));
    QVERIFY2(seen.endsWith("Zeile 29\n"), qPrintable(seen));
    QCOMPARE(!w->errors.isEmpty(), exitCode == "0");
  }

  void closingAsksWhileToolRuns_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: closes") << true;
    QTest::newRow("no: stays open") << false;
  }
  void closingAsksWhileToolRuns() {
    QFETCH(bool, answer);
    qputenv("STANDIN_LINES", "20");
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    w->answer = answer;
    w->show();
    w->setCurrentPage(w->creationPage());
    w->creationPage()->scButton1()->click();
    QCOMPARE(w->close(), answer);
    QCOMPARE(w->questions.size(), 1);
    QVERIFY2(w->questions[0].startsWith("Erstanlage läuft noch. Der Umzug geht weiter"),
             qPrintable(w->questions[0]));
    QCOMPARE(w->isVisible(), !answer);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(TfrmMigrate::AppDirectory() + "Erstanlage.finished"),
                             15000);
    if (answer) return;
    // Once the tool has ended the window closes without another question.
    QTRY_VERIFY_WITH_TIMEOUT(!w->JvCreateDB->running(), 5000);
    QVERIFY(w->close());
    QCOMPARE(w->questions.size(), 1);
  }

  void toolOutlivesClosedWindow() {
    qputenv("STANDIN_LINES", "20");
    auto w = WindowWithPassword(QStringLiteral("geheim123"));
    w->setCurrentPage(w->dataPage());
    w->dataPage()->scButton2()->click();
    const pid_t pid = static_cast<pid_t>(w->JvMigrateDB->pid());
    QTRY_VERIFY_WITH_TIMEOUT(w->dataPage()->console()->screenText().contains("Zeile 1"), 10000);
    w->close();
    w.reset();  // the window and its process components are gone; the tool keeps writing
    QCOMPARE(kill(pid, 0), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(TfrmMigrate::AppDirectory() + "Datenumzug.finished"),
                             15000);
  }
};

// Copies this program and the stand-ins into a fresh directory and runs the copy there.
static int RunStaged(int argc, char** argv) {
  QTemporaryDir tmp;
  const QString dir = tmp.filePath("Wizard Dir 'q'");
  QDir().mkpath(dir);
  if (!WriteStandInTools(dir, kStandIn)) return 2;
  // No server listens here, so reconnects fail at once.
  setenv("VYN_WIZARD_MARIADB_PORT", "1", 1);
  return RunCopyOfSelf(dir + "/Umzugsassistent-test", argc, argv, "WIZARD_TOOLS_STAGED");
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("WIZARD_TOOLS_STAGED")) return RunStaged(argc, argv);
  QApplication app(argc, argv);
  if (!qEnvironmentVariableIsEmpty(kStartMigrationRole)) return StartMigrationAndWait();
  ToolsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ToolsTest.moc"
