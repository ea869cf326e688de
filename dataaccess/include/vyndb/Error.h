#pragma once

#include <stdexcept>
#include <string>

namespace vyndb {

// Every failure of the data-access layer. The message is the driver's own text (Firebird's
// formatted status vector, MariaDB's error message) or, for the layer's own checks, a German text.
// code() is the driver's error number (MariaDB's error number, the first Firebird status code;
// 0 for the layer's own checks); connectionLost() tells that the connection to the server broke
// or timed out, so that no further statement on it can succeed.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message, long code = 0, bool connectionLost = false)
      : std::runtime_error(message), code_(code), connectionLost_(connectionLost) {}
  // Class name as the programs print it in their error lines, e.g. "EMariaDBError".
  virtual const char* className() const noexcept { return "EDatabaseError"; }
  long code() const noexcept { return code_; }
  bool connectionLost() const noexcept { return connectionLost_; }

 private:
  long code_;
  bool connectionLost_;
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
