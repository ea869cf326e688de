#pragma once

#include <string>
#include <string_view>
#include <vector>

// Table and column names: lists, comparison without regard to case, and quoting for SQL.

// Ordered list of names; look-ups ignore letter case.
using TStringList = std::vector<std::string>;

// Position of the first entry equal to Name ignoring case, or -1.
int IndexOfName(const TStringList& list, std::string_view name);
bool ContainsName(const TStringList& list, std::string_view name);
// Equality of two names ignoring the case of ASCII and Latin-1 letters.
bool SameName(std::string_view a, std::string_view b);
// The letters a-z in upper case, nothing else changed.
std::string UpperCaseAscii(std::string_view text);
// The letters A-Z in lower case, nothing else changed.
std::string LowerCaseAscii(std::string_view text);
// Every character with a code of 32 or less removed at both ends.
std::string TrimControl(std::string_view text);
// A Firebird name in double quotes with inner double quotes doubled.
std::string QuotedFirebirdName(std::string_view name);
// A MariaDB name in backticks with inner backticks doubled. Every table and column name from
// either database goes into MariaDB SQL through this function, into Firebird SQL through
// QuotedFirebirdName: a name may hold blanks, quotes or anything else.
std::string QuotedMariaDBName(std::string_view name);
// The list joined by "," where a name holding a blank, control character, comma or double
// quote is put in double quotes with inner double quotes doubled.
std::string CommaText(const TStringList& list);
