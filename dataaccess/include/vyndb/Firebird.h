#pragma once

#include <string>
#include <vector>

namespace vyndb {

// Creates a Firebird database file described by the same "Name=Value" parameters as a
// connection (Server, Port, Database, User_Name, Password; PageSize in bytes, 8192 when not
// given); its default character set is defaultCharSet (e.g. "ISO8859_1"). Meant for scratch and
// test databases: it is created with forced writes off, so that the commit of every single
// statement does not wait for the disk. Raises FirebirdError with the server's text.
void CreateFirebirdDatabase(const std::vector<std::string>& params,
                            const std::string& defaultCharSet);

// Removes the database file that the parameters describe; no error when it does not exist.
void DropFirebirdDatabase(const std::vector<std::string>& params);

}  // namespace vyndb
