#include "IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

enum class Encoding { Bytes, Utf16LE, Utf16BE };

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw IniFileError(
      QStringLiteral("Die Konfigurationsdatei \"%1\" konnte nicht geschrieben werden: %2")
          .arg(path, reason)
          .toStdString());
}

struct Line {
  QString text;  // without its line end
  QString eol;   // "\r\n", "\n", "\r" or empty for a last line without one
};

// Strips blanks and tabs only: in an 8-bit file read byte for byte, bytes such as 0x85 or 0xA0
// (parts of UTF-8 characters like "à") are no white space.
QString TrimBlanks(const QString& text) {
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  qsizetype begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

QString KeyOf(const QString& text) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
      t.startsWith(QLatin1Char('[')))
    return {};
  const qsizetype eq = t.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : TrimBlanks(t.left(eq));
}

bool IsSection(const QString& text, QString* name) {
  const QString t = TrimBlanks(text);
  if (!t.startsWith(QLatin1Char('['))) return false;
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  if (close < 0) return false;
  *name = TrimBlanks(t.mid(1, close - 1));
  return true;
}

// Names and values that the line rules above would read back as something else are refused.
void CheckWritable(const QString& section, const QString& key, const QString& value) {
  auto breaksLine = [](const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) ||
           s.contains(QChar(u'\0'));
  };
  if (breaksLine(section) || breaksLine(key) || breaksLine(value))
    throw IniFileError("Zeilenumbruch oder NUL-Zeichen in einem Eintrag");
  if (section.contains(QLatin1Char(']')) || TrimBlanks(section) != section)
    throw IniFileError("ungültiger Abschnittsname");
  if (key.isEmpty() || key.contains(QLatin1Char('=')) || KeyOf(key + QLatin1Char('=')) != key)
    throw IniFileError("ungültiger Schlüsselname");
}

std::vector<Line> SplitLines(const QString& text) {
  std::vector<Line> lines;
  for (qsizetype pos = 0; pos < text.size();) {
    qsizetype end = pos;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
      ++end;
    Line l{text.mid(pos, end - pos), {}};
    if (end < text.size()) {
      if (text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
          text[end + 1] == QLatin1Char('\n'))
        l.eol = QStringLiteral("\r\n");
      else
        l.eol = text.mid(end, 1);
      end += l.eol.size();
    }
    lines.push_back(l);
    pos = end;
  }
  return lines;
}

// The new file of a module belongs to the module's directory's owner and group, so that the
// module can read it; where that is not allowed, it stays the writer's.
void OwnLikeDirectory(int fd, const QString& path) {
  struct stat dir {};
  if (stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &dir) != 0) return;
  [[maybe_unused]] const int rc = fchown(fd, dir.st_uid, dir.st_gid);
}

// An existing file keeps its owner and group, and loses every right of other users: it is about
// to hold a password. Done before the file is opened for writing, so that a refusal leaves the
// file as it was.
void HideFromOthers(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (stat(name.constData(), &st) != 0) Fail(path, QString::fromLocal8Bit(strerror(errno)));
  const mode_t mode = st.st_mode & 07777;
  if ((mode & S_IRWXO) != 0 && chmod(name.constData(), mode & ~S_IRWXO) != 0)
    Fail(path, QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

QByteArray SetIniValue(const QByteArray& raw, const QString& section, const QString& key,
                       const QString& value) {
  CheckWritable(section, key, value);
  // Decode: UTF-16 by its byte-order mark; anything else byte for byte (Latin-1 mapping), so
  // untouched lines are written back unchanged whatever their 8-bit encoding.
  Encoding enc = Encoding::Bytes;
  QString text;
  if (raw.startsWith("\xFF\xFE")) {
    enc = Encoding::Utf16LE;
    text = QStringDecoder(QStringDecoder::Utf16LE).decode(raw.mid(2));
  } else if (raw.startsWith("\xFE\xFF")) {
    enc = Encoding::Utf16BE;
    text = QStringDecoder(QStringDecoder::Utf16BE).decode(raw.mid(2));
  } else {
    text = QString::fromLatin1(raw);
  }
  // New text in an 8-bit file is stored as UTF-8 bytes.
  auto fresh = [enc](const QString& s) {
    return enc == Encoding::Bytes ? QString::fromLatin1(s.toUtf8()) : s;
  };

  std::vector<Line> lines = SplitLines(text);
  const QString eol =
      (!lines.empty() && !lines.front().eol.isEmpty()) ? lines.front().eol : QStringLiteral("\r\n");
  const QString keyLine = fresh(key) + QLatin1Char('=') + fresh(value);

  // Find the section (first match) and, inside it, the key and the last entry.
  qsizetype sectionLine = -1, keyIndex = -1, lastEntry = -1;
  for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
    QString name;
    if (IsSection(lines[i].text, &name)) {
      if (sectionLine >= 0) break;
      if (name.compare(fresh(section), Qt::CaseInsensitive) == 0) {
        sectionLine = i;
        lastEntry = i;
      }
      continue;
    }
    if (sectionLine < 0) continue;
    if (!TrimBlanks(lines[i].text).isEmpty()) lastEntry = i;
    if (keyIndex < 0 && KeyOf(lines[i].text).compare(fresh(key), Qt::CaseInsensitive) == 0)
      keyIndex = i;
  }

  if (keyIndex >= 0) {
    lines[keyIndex].text = keyLine;
  } else {
    if (!lines.empty() && lines.back().eol.isEmpty()) lines.back().eol = eol;
    if (sectionLine < 0) {
      lines.push_back({QLatin1Char('[') + fresh(section) + QLatin1Char(']'), eol});
      lines.push_back({keyLine, eol});
    } else {
      lines.insert(lines.begin() + lastEntry + 1, Line{keyLine, eol});
    }
  }

  QString out;
  for (const Line& l : lines) out += l.text + l.eol;
  switch (enc) {
    case Encoding::Utf16LE:
      return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(out);
    case Encoding::Utf16BE:
      return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(out);
    case Encoding::Bytes:
      break;
  }
  return out.toLatin1();
}

void WriteIniString(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
  QByteArray raw;
  QFile file(path);
  const bool exists = QFileInfo::exists(path);
  if (exists) {
    if (!file.open(QIODevice::ReadOnly)) Fail(path, file.errorString());
    raw = file.readAll();
    file.close();
  }
  QByteArray bytes;
  try {
    bytes = SetIniValue(raw, section, key, value);
  } catch (const IniFileError& e) {
    Fail(path, QString::fromUtf8(e.what()));
  }
  if (exists) HideFromOthers(path);
  // Written in place: a read-only file or a missing directory must fail, not be replaced. The
  // permissions apply only when the file is created.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup))
    Fail(path, file.errorString());
  if (!exists) OwnLikeDirectory(file.handle(), path);
  if (file.write(bytes) != bytes.size() || !file.flush()) Fail(path, file.errorString());
  file.close();
}
