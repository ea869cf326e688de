#pragma once

#include <QString>
#include <string>
#include <vector>

namespace vyndb {
class Connection;
}

// The MariaDB root accounts as the wizard's start page settles them. Each function raises
// vyndb::DatabaseError when the server refuses a statement.

// Why a new root password typed twice is not taken (shorter than 8 characters, the two entries
// differ, or it holds one of & < > "), checked in this order; empty when it is taken.
QString NewPasswordRefusal(const QString& password, const QString& repetition);

// Connection parameters for root on 127.0.0.1 at `port`, with TLS and UTF-8.
std::vector<std::string> RootConnectionParams(const QString& password, const QString& port);

// The password's hash as the server computes it ("*" and 40 hex digits; empty for an empty
// password), asked on `con` with the password's UTF-8 bytes as a hex literal. A hex literal reads
// the same under every SQL mode (NO_BACKSLASH_ESCAPES and ANSI_QUOTES included), and the hash
// holds no character that needs quoting, so the server stores exactly what was typed. (The
// account statements take no expression for a password, only a literal.)
QString PasswordHash(vyndb::Connection& con, const QString& password);

// Gives 'root'@'localhost' and then 'root'@'127.0.0.1' this password; an account that logs in
// through the local socket keeps that way in. 'root'@'127.0.0.1' is created when missing and
// gets all rights. Run again with the same password, it changes nothing.
void ChangeRootPassword(vyndb::Connection& con, const QString& password);

// Gives 'root'@'%' this password and the administrator's rights (granting them on), creating the
// account when it is missing; run again, it changes nothing. True when the account was created.
bool AddRootForAnyHost(vyndb::Connection& con, const QString& password);
