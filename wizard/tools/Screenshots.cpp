// Takes a picture of each page of the wizard window and checks that no text is cut off and no
// two controls cover each other. Run it on a display, e.g.
//   xvfb-run -a build/bin/wizard_screenshots docs/screenshots
// The window is shown without its MariaDB probe; the pages are set up as a person sees them.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "LayoutCheck.h"
#include "Theme.h"
#include "ufrmmain.h"

namespace {

// The wizard window without the probe of the MariaDB server on first show.
class ShowcaseWindow : public TfrmMigrate {
 protected:
  void showEvent(QShowEvent* event) override { QWidget::showEvent(event); }  // NOLINT
};

// The window as the screen shows it; on a platform without a screen to read, as it paints.
QPixmap Picture(QWidget& w) {
  QTest::qWait(100);
  QScreen* screen = w.screen();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && screen)
    return screen->grabWindow(w.winId());
  return w.grab();
}

// A proof that passed after comparing `rows` rows and `values` values.
ProofOutcome Passed(qint64 rows, qint64 values) {
  ProofOutcome proof;
  proof.kind = ProofOutcome::Passed;
  proof.verdict.passed = true;
  proof.verdict.rows = rows;
  proof.verdict.values = values;
  return proof;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 2;
  }
  if (!ApplyVynStyle(app)) return 1;

  ShowcaseWindow w;
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) {
    std::fprintf(stderr, "the window was not shown\n");
    return 1;
  }
  std::printf(
      "platform %s, text face %s (stretch %d %%), heading face %s\n",
      qPrintable(QGuiApplication::platformName()), qPrintable(QFontInfo(w.font()).family()),
      ChosenFace().stretch,
      qPrintable(QFontInfo(w.findChild<QLabel*>(QStringLiteral("rufnamelabel"))->font()).family()));

  // Each picture's state is set up through the window's own handlers, in this order (the
  // existing-password mode cannot be left again).
  struct Shot {
    const char* file;
    std::function<void()> setUp;
  };
  const std::vector<Shot> shots = {
      {"1-start.png", [&] { w.setCurrentPage(w.startPage()); }},
      {"1-start-existing-password.png", [&] { w.startPage()->ShowExistingPasswordMode(); }},
      {"2-create.png", [&] { w.setCurrentPage(w.creationPage()); }},
      {"3-migrate.png", [&] { w.setCurrentPage(w.dataPage()); }},
      {"3-migrate-creation-failed.png",
       [&] {
         w.creationPage()->console()->appendOutput(
             "Erzeuge Datenbank...\r\nEMariaDBError: Can't create database 'VOVud'; database "
             "exists\r\n");
         w.JvCreateDBTerminate(0);
       }},
      {"4-error.png",
       [&] {
         w.dataPage()->console()->appendOutput(
             "Firebird-Datenbank verbinden...\r\n[OK]  Firebird-Datenbank verbunden\r\n[OK]  "
             "Datenbankname gepr\xc3\xbc"
             "ft...\r\nVersion Firebird-Datenbank : 4.9.14\r\n[OK]  "
             "Firebird-Datenbank validiert\r\n\r\nMariaDB-Datenbank verbinden...\r\n[OK]  "
             "MariaDB-Datenbank verbunden\r\n[ERR]  Abbruch: Datenbank fehlerhaft (DBNAME "
             "ung\xc3\xbcltig)\r\n");
         w.JvMigrateDBTerminate(1);
       }},
      {"3-migrate-check.png",
       [&] {
         w.setCurrentPage(w.dataPage());
         w.dataPage()->ShowCheckResult(
             "Ein Datenumzug w\xc3\xbcrde nicht alle Daten \xc3\xbc"
             "bernehmen:\nAbgewiesene Datens\xc3\xa4tze: 2 in 1 Tabellen; nicht "
             "\xc3\xbc"
             "bernehmbare Tabellen: 0; Verweise ohne Elterndatensatz: 0; ge\xc3\xa4nderte "
             "Werte: 3; nicht \xc3\xbc"
             "bernommene Spalten: 0; vom Trigger neu vergebene Schl\xc3\xbcssel: 0\nAbgewiesen: "
             "ADRESSEN; ID=17; Schl\xc3\xbcssel: Duplicate entry 'STRASSE' for key "
             "'NAME'\nAbgewiesen: ADRESSEN; ID=40; Spalte PLZ: Text zu lang",
             true, true);
       }},
      {"5-final.png", [&] { w.ShowFinalPage(std::nullopt, Passed(120400, 1893311)); }},
      {"5-final-rejected-rows.png",
       [&] {
         ProofOutcome differences = Passed(120400, 1893311);
         differences.kind = ProofOutcome::Differences;
         differences.verdict.passed = false;
         differences.verdict.differences = 17;
         w.ShowFinalPage(RejectSummary{17, 3, 1}, differences);
       }},
  };
  int faults = 0;
  for (const Shot& shot : shots) {
    shot.setUp();
    const QString path = out.filePath(QLatin1String(shot.file));
    if (!Picture(w).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
    // Each state is checked as it is shown.
    for (const QString& line : ClippedTexts(&w)) {
      std::printf("cut off: %s\n", qPrintable(line));
      ++faults;
    }
  }
  for (const QString& line : OverlappingControls(&w)) {
    std::printf("overlapping: %s\n", qPrintable(line));
    ++faults;
  }
  return faults == 0 ? 0 : 1;
}
