#pragma once

#include <stdexcept>
#include <string>

namespace vyndb {

// Every failure of the data-access layer. The message is the driver's own text (Firebird's
// formatted status vector, MariaDB's error message) or, for the layer's own checks, a German text.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // Class name as the programs print it in their error lines, e.g. "EMariaDBError".
  virtual const char* className() const noexcept { return "EDatabaseError"; }
};

class FirebirdError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
  const char* className() const noexcept override { return "EFirebirdError"; }
};

class MariaDBError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
  const char* className() const noexcept override { return "EMariaDBError"; }
};

}  // namespace vyndb
