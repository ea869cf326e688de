// The reject file's summary, the file viewer, the ribbon templates and the output view.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "ConsoleView.h"
#include "FileView.h"
#include "RejectFile.h"
#include "Ribbon.h"
#include "TestFiles.h"
#include "TestWindow.h"

class ViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void rejectSummary_data();
  void rejectSummary();
  void showFileOpenerOrWindow_data();
  void showFileOpenerOrWindow();
  void fileWindowNamesUnreadableFile();
  void ribbonTemplates_data();
  void ribbonTemplates();
  void ribbonUnknownIsEmpty();
  void consoleViewRewritesProgressLines();
};

void ViewsTest::rejectSummary_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("found");
  QTest::addColumn<qint64>("rows");
  QTest::addColumn<qint64>("tables");
  QTest::addColumn<qint64>("countTables");
  const QByteArray line =
      "Abgewiesene Datens\xc3\xa4tze: 8193 in 2 Tabellen; Tabellen mit abweichender Zeilenzahl: 1";
  const QByteArray longBody = QByteArray("T;1;ID=1;Server has gone away\r\n").repeated(5000);
  QTest::newRow("last line") << "a\r\nb\r\n" + line + "\r\n" << true << 8193LL << 2LL << 1LL;
  QTest::newRow("long file, only its end read") << longBody + line + "\r\n"
                                                << true << 8193LL << 2LL << 1LL;
  QTest::newRow("without final line end") << line << true << 8193LL << 2LL << 1LL;
  QTest::newRow("not the last line") << line + "\r\nmore\r\n" << false << 0LL << 0LL << 0LL;
  const QByteArray tail =
      "; nicht \xc3\xbc"
      "bernommene Spalten: 2; vom Zieltyp ge\xc3\xa4nderte Werte: 40 in 3 "
      "Spalten; vom Trigger neu vergebene Schl\xc3\xbcssel: 1";
  QTest::newRow("with the counts of changes") << line + tail + "\r\n"
                                              << true << 8193LL << 2LL << 1LL;
  QTest::newRow("changes only") << QByteArray(
                                       "Abgewiesene Datens\xc3\xa4tze: 0 in 0 Tabellen; "
                                       "Tabellen mit abweichender Zeilenzahl: 0") +
                                       tail
                                << true << 0LL << 0LL << 0LL;
  QTest::newRow("counts of changes cut short") << line +
                                                      "; nicht \xc3\xbc"
                                                      "bernommene Spalten: 2"
                                               << false << 0LL << 0LL << 0LL;
  QTest::newRow("thousands separator") << QByteArray(
                                              "Abgewiesene Datens\xc3\xa4tze: 8.193 in 2 Tabellen; "
                                              "Tabellen mit abweichender Zeilenzahl: 1\r\n")
                                       << false << 0LL << 0LL << 0LL;
  QTest::newRow("Latin-1 umlaut") << QByteArray(
                                         "Abgewiesene Datens\xe4tze: 1 in 1 Tabellen; Tabellen "
                                         "mit abweichender Zeilenzahl: 0\r\n")
                                  << false << 0LL << 0LL << 0LL;
  QTest::newRow("empty file") << QByteArray() << false << 0LL << 0LL << 0LL;
}

void ViewsTest::rejectSummary() {
  QFETCH(QByteArray, content);
  QFETCH(bool, found);
  QFETCH(qint64, rows);
  QFETCH(qint64, tables);
  QFETCH(qint64, countTables);
  QTemporaryDir tmp;
  const QString file = tmp.filePath("Datenumzug_Abgewiesen.log");
  WriteBytes(file, content);
  const std::optional<RejectSummary> summary = ReadRejectSummary(file);
  QCOMPARE(summary.has_value(), found);
  if (!found) return;
  QCOMPARE(summary->rows, rows);
  QCOMPARE(summary->tables, tables);
  QCOMPARE(summary->countTables, countTables);
  // The tail's counts, where the line has them, and whether anything differs at all.
  const bool tail = content.contains("Spalten;");
  QCOMPARE(summary->columnsLeft, tail ? 2LL : 0LL);
  QCOMPARE(summary->changedValues, tail ? 40LL : 0LL);
  QCOMPARE(summary->changedColumns, tail ? 3LL : 0LL);
  QCOMPARE(summary->keysReplaced, tail ? 1LL : 0LL);
  QCOMPARE(summary->anything(), rows > 0 || countTables > 0 || tail);
  QVERIFY(!ReadRejectSummary(tmp.filePath("missing.log")).has_value());
}

void ViewsTest::showFileOpenerOrWindow_data() {
  QTest::addColumn<QString>("opener");  // exit code of the opener; empty: no opener installed
  QTest::addColumn<bool>("window");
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
    QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
  }
  const QString file = tmp.filePath("Datenumzug.log");
  WriteBytes(file,
             "Zeile 1\r\nAbbruch: Gr\xc3\xbc\xc3\x9f"
             "e\r\n");
  ScopedEnv path("PATH", QFile::encodeName(bin));
  TestWindow w;
  ShowFile(&w, file);
  if (!opener.isEmpty()) {
    // The stand-in's shell creates the file before it writes the name into it.
    QTRY_COMPARE(ReadBytes(bin + "/opened"), QFile::encodeName(file));
  }
  if (window) {
    QTRY_VERIFY(w.findChild<QWidget*>("frmDatei") != nullptr);
    auto* memo = w.findChild<QPlainTextEdit*>("memoDatei");
    QVERIFY(memo && memo->isReadOnly());
    QCOMPARE(memo->toPlainText(), QStringLiteral("Zeile 1\nAbbruch: Grüße\n"));
  } else {
    QTest::qWait(300);
    QVERIFY(w.findChild<QWidget*>("frmDatei") == nullptr);
  }
}

void ViewsTest::fileWindowNamesUnreadableFile() {
  TestWindow w;
  QWidget* viewer = OpenFileWindow(&w, "/nonexistent/Datenumzug.log");
  auto* memo = viewer->findChild<QPlainTextEdit*>("memoDatei");
  QVERIFY(memo->toPlainText().startsWith(
      "Die Datei \"/nonexistent/Datenumzug.log\" konnte nicht geöffnet werden: "));
}

void ViewsTest::ribbonTemplates_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("size");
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
  const QByteArray bytes = ReadBytes(QStringLiteral(WIZARD_TEMPLATE_DIR "/") + file + ".xml");
  QCOMPARE(bytes.size(), size);
  const QString text = LoadResourceText(name);
  QCOMPARE(text.toLatin1(), bytes);
  // Latin-1, CR LF after every line, no lone LF or CR.
  QVERIFY(bytes.endsWith("</ribbon>\r\n"));
  QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
  QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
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
  QCOMPARE(bytes.count("<group "), 14);
}

void ViewsTest::ribbonUnknownIsEmpty() {
  QVERIFY(LoadResourceText("standard").isEmpty());
  QVERIFY(LoadResourceText("").isEmpty());
  QVERIFY(LoadResourceText("../style/vyn.qss").isEmpty());
}

void ViewsTest::consoleViewRewritesProgressLines() {
  ConsoleView view;
  const QByteArray out =
      "Tabelle EINSATZ\r\nKopiere: 1 %\rKopiere: 50 %\rKopiere: 100 %\nFertig \xc3\xbc"
      "berall\r\n";
  // Delivered in small pieces, one of which splits the two bytes of the umlaut.
  for (int i = 0; i < out.size(); i += 5) view.appendOutput(out.mid(i, 5));
  QCOMPARE(view.screenText(), QStringLiteral("Tabelle EINSATZ\nKopiere: 100 %\nFertig überall\n"));
  QVERIFY(view.isReadOnly());
}

QTEST_MAIN(ViewsTest)
#include "ViewsTest.moc"
