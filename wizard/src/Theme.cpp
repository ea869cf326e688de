#include "Theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QStringList>

namespace {

// Segoe UI is the face the window's sizes were made for. Without it (or its metric-compatible
// twin Selawik) the window takes the Open Sans built into the program: fontconfig would
// otherwise put a much wider face in its place and cut the headings off. Open Sans runs about
// 8 % wider than Segoe UI, so it is narrowed to Segoe UI's advance widths.
constexpr int kOpenSansStretch = 92;

WindowFace ChooseFace() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"Segoe UI", "Selawik"})
    if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
      return {QLatin1String(family), 100};
  QString family = QStringLiteral("Open Sans");
  for (const char* file : {":/fonts/OpenSans-Regular.ttf", ":/fonts/OpenSans-Semibold.ttf"}) {
    const int id = QFontDatabase::addApplicationFont(QLatin1String(file));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
      family = QFontDatabase::applicationFontFamilies(id).first();
  }
  return {family, kOpenSansStretch};
}

QFont FaceFont(int pixels, QFont::Weight weight) {
  const WindowFace& face = ChosenFace();
  QFont f(face.family);
  f.setPixelSize(pixels);
  f.setWeight(weight);
  f.setStretch(face.stretch);
  // Hinting would round each advance to whole pixels and undo part of the narrowing.
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

}  // namespace

bool ApplyVynStyle(QApplication& app) {
  QFile qss(QStringLiteral(":/style/vyn.qss"));
  if (!qss.open(QIODevice::ReadOnly)) {
    QMessageBox::critical(
        nullptr, QStringLiteral("Umzugsassistent"),
        QStringLiteral("Der Stil \"VYN Style\" konnte nicht geladen werden: ") + qss.errorString());
    return false;
  }
  app.setStyleSheet(QString::fromUtf8(qss.readAll()));
  return true;
}

const WindowFace& ChosenFace() {
  static const WindowFace face = ChooseFace();
  return face;
}

QFont TextFont() { return FaceFont(12, QFont::Normal); }

QFont HeadingFont(int pixels) { return FaceFont(pixels, QFont::DemiBold); }
