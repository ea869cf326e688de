#pragma once

#include <QPlainTextEdit>
#include <QStringDecoder>

// Read-only monospace view of a console tool's output. A carriage return moves back to the
// start of the current line, so progress lines that a tool rewrites stay on one line.
class ConsoleView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ConsoleView(QWidget* parent = nullptr);

  void appendOutput(const QByteArray& bytes);
  // The text as a terminal would show it now.
  QString screenText() const;
  void reset();

 private:
  void showCurrentLine();

  QStringDecoder decoder_{QStringDecoder::Utf8};
  QString current_;             // the line being written
  bool returnPending_ = false;  // a CR was seen: the next character starts the line anew
};

// The last line of `text` that holds anything but blanks, trimmed.
QString LastLine(const QString& text);
