/*
 * Shows a console tool's output as a terminal would. Each chunk of bytes is decoded as UTF-8, and
 * the line being written is kept in current_. That line is copied over the document's last block,
 * and a newline starts a new block. reset() clears the view and all parse state, so the next run
 * starts clean.
 */
#include "ConsoleView.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

ConsoleView::ConsoleView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(11);
  setFont(mono);
}

void ConsoleView::reset() {
  clear();
  current_.clear();
  returnPending_ = false;
  decoder_.resetState();
}

void ConsoleView::appendOutput(const QByteArray& bytes) {
  // decoder_ keeps its state between calls, so a UTF-8 sequence split across two chunks is
  // completed by the next chunk.
  const QString text = decoder_.decode(bytes);
  QTextCursor cursor(document());
  for (const QChar c : text) {
    if (c == QLatin1Char('\r')) {
      returnPending_ = true;
    } else if (c == QLatin1Char('\n')) {
      showCurrentLine();
      cursor.movePosition(QTextCursor::End);
      cursor.insertBlock();
      current_.clear();
      returnPending_ = false;
    } else {
      // For example, "50%\r75%" leaves "75%". "abc\r\n" keeps "abc", because the newline clears
      // the pending return first.
      if (returnPending_) {
        current_.clear();
        returnPending_ = false;
      }
      current_ += c;
    }
  }
  // Called without a newline too, so a partial progress line shows at once.
  showCurrentLine();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConsoleView::showCurrentLine() {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  // The selection spans the whole last block, so insertText replaces it; an unchanged line is left
  // alone.
  if (cursor.selectedText() != current_) cursor.insertText(current_);
}

QString ConsoleView::screenText() const { return toPlainText(); }

// For example, "a\n  b  \n\n" gives "b"; blank-only text gives an empty string.
QString LastLine(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (auto it = lines.crbegin(); it != lines.crend(); ++it)
    if (!it->trimmed().isEmpty()) return it->trimmed();
  return {};
}
