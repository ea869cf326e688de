#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Raised when a configuration file cannot be read or written; the message names the file.
class IniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets one key in the bytes of an INI file by the usual profile rules and returns the new bytes:
// a missing section is appended at the end, an existing key (section and key names compared
// without regard to case) gets its value replaced in place, a new key is added after the
// section's last entry. Every other line keeps its bytes and its place. A UTF-16 file with
// byte-order mark stays UTF-16; any other file is treated as 8-bit text and new text is written
// as UTF-8. Raises IniFileError for a name or value that cannot stand on one INI line (a line
// break or NUL anywhere, "]" in the section, "=" in the key, a key with surrounding blanks).
QByteArray SetIniValue(const QByteArray& raw, const QString& section, const QString& key,
                       const QString& value);

// SetIniValue on a file, written in place. The file holds a password, so other users get no
// rights on it: a missing file is created readable and writable by its owner and readable by its
// group only (0640), owned like its directory; an existing file keeps its owner, its group and
// their rights and loses those of other users.
void WriteIniString(const QString& path, const QString& section, const QString& key,
                    const QString& value);
