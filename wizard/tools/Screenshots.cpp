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

#include "LayoutCheck.h"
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
  std::printf("platform %s, text face %s (stretch %d %%), heading face %s\n",
              qPrintable(QGuiApplication::platformName()), qPrintable(QFontInfo(w.font()).family()),
              TfrmMigrate::Face().stretch, qPrintable(QFontInfo(w.rufnamelabel->font()).family()));

  struct Shot {
    const char* file;
    QWidget* page;
    bool existingPassword;
  };
  const Shot shots[] = {
      {"1-start.png", w.TabStart, false},   {"1-start-existing-password.png", w.TabStart, true},
      {"2-create.png", w.tabcreate, false}, {"3-migrate.png", w.tabmigrate, false},
      {"4-error.png", w.tab_fehler, false}, {"5-final.png", w.tab_final, false},
  };
  int faults = 0;
  for (const Shot& shot : shots) {
    w.Panel_password->setVisible(shot.existingPassword);
    w.pc->setCurrentWidget(shot.page);
    const QString path = out.filePath(QLatin1String(shot.file));
    if (!Picture(w).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  for (const QString& line : ClippedTexts(&w)) {
    std::printf("cut off: %s\n", qPrintable(line));
    ++faults;
  }
  for (const QString& line : OverlappingControls(&w)) {
    std::printf("overlapping: %s\n", qPrintable(line));
    ++faults;
  }
  return faults == 0 ? 0 : 1;
}
