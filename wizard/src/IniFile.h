#pragma once

#include <QString>
#include <stdexcept>

// Raised when a configuration file cannot be read or written; the message names the file.
class IniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes one key of an INI file by the usual profile rules: a missing file is created, a missing
// section is appended at the end, an existing key (section and key names compared without regard
// to case) gets its value replaced in place, a new key is added after the section's last entry.
// Every other line keeps its bytes and its place. A UTF-16 file with byte-order mark stays
// UTF-16; any other file is treated as 8-bit text and new text is written as UTF-8.
void WriteIniString(const QString& path, const QString& section, const QString& key,
                    const QString& value);
