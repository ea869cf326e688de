#include "mdlServerFault.h"

#include "vyndb/Error.h"

namespace {

// MariaDB's errors of a server that cannot take any row at the moment.
bool IsServerFault(long code) {
  switch (code) {
    case 1021:  // ER_DISK_FULL
    case 1026:  // ER_ERROR_ON_WRITE
    case 1030:  // ER_GET_ERRNO: the storage engine's errno, e.g. 28 (no space left)
    case 1036:  // ER_OPEN_AS_READONLY
    case 1037:  // ER_OUTOFMEMORY
    case 1038:  // ER_OUT_OF_SORTMEMORY
    case 1041:  // ER_OUT_OF_RESOURCES
    case 1114:  // ER_RECORD_FILE_FULL: "The table '...' is full"
    case 1180:  // ER_ERROR_DURING_COMMIT
    case 1290:  // ER_OPTION_PREVENTS_STATEMENT: read_only
    case 1792:  // ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION
    case 1874:  // ER_INNODB_READ_ONLY
      return true;
    default:
      return false;
  }
}

}  // namespace

bool EndsTheRun(const std::exception& error) {
  const auto* database = dynamic_cast<const vyndb::DatabaseError*>(&error);
  if (database == nullptr) return false;
  if (database->connectionLost()) return true;
  return dynamic_cast<const vyndb::MariaDBError*>(&error) != nullptr &&
         IsServerFault(database->code());
}
