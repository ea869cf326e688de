/*
 * Shows a text file to the user. ShowFile hands the path to xdg-open in a process not owned by any
 * window. Only when that process cannot start or reports failure does it open the wizard's own
 * read-only window. The window loads the whole file once as UTF-8, or shows the error reason in
 * its place.
 */
#include "FileView.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

void ShowFile(QWidget* owner, const QString& path) {
  // The opener is not owned by the window: a viewer that it starts may outlive the wizard.
  auto* opener = new QProcess;
  // It becomes null if the owner is destroyed before the opener reports, so the fallback never
  // touches a deleted window.
  const QPointer<QWidget> window(owner);
  auto fallBack = [window, path] {
    if (window) OpenFileWindow(window, path);
  };
  // With opener as the context, both connections end when it is deleted.
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, fallBack](QProcess::ProcessError error) {
                     // A failed start emits no finished signal, so this is the only place that
                     // case is handled. A crash reaches the finished handler.
                     if (error != QProcess::FailedToStart) return;
                     fallBack();  // no opener installed
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, fallBack](int exitCode, QProcess::ExitStatus status) {
                     // A non-zero exit, for example when no application handles the file, falls
                     // back to the built-in window.
                     if (status != QProcess::NormalExit || exitCode != 0) fallBack();
                     opener->deleteLater();
                   });
  // The opener's output goes straight to the wizard's own stdout and stderr, so nothing needs to
  // be read from it.
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->start(QStringLiteral("xdg-open"), {path});
}

void ShowReportOrLog(QWidget* owner, const QString& report, const QString& runLog) {
  // Existence is checked at the moment of the call.
  ShowFile(owner, QFile::exists(report) ? report : runLog);
}

QWidget* OpenFileWindow(QWidget* owner, const QString& path) {
  auto* window = new QWidget(owner, Qt::Window);
  window->setObjectName(QStringLiteral("frmDatei"));
  // Closing the window frees it; the owner also deletes it when it goes.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - Umzugsassistent"));
  auto* memo = new QPlainTextEdit(window);
  memo->setObjectName(QStringLiteral("memoDatei"));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(11);
  memo->setFont(mono);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly))
    memo->setPlainText(QString::fromUtf8(file.readAll()));
  else
    memo->setPlainText(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
                           .arg(path, file.errorString()));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo);
  window->resize(760, 480);
  window->show();
  return window;
}
