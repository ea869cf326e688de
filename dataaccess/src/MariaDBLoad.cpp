// MariaDB driver: LOAD DATA LOCAL INFILE fed from memory.
#include <algorithm>
#include <cstring>

#include "MariaDBDriver.h"

namespace vyndb {

namespace mariadb {

namespace {

// The message StreamError hands the library when the server asks for local data while no load of
// this connection runs.
constexpr char kNoLoadRunning[] =
    "Der MariaDB-Server verlangt lokale Daten, ohne dass dieses Programm sie zu senden begonnen "
    "hat";

// The file name the server asks for is never looked at: the stream is all there is.
int OpenStream(void** handle, const char* /*fileName*/, void* userdata) {
  // userdata is the LocalStream given to ServeLocalDataFrom, which is the connection's own
  // stream_.
  auto* stream = static_cast<LocalStream*>(userdata);
  *handle = stream;
  // A nonzero result refuses the request. loadLocal sets active only around its one
  // mysql_real_query, so a request at any other moment is refused.
  return stream->active ? 0 : 1;
}

// Each call copies the next piece of the text and advances sent. Example: 10 bytes with size 4
// return 4, 4, 2 and then 0, which ends the data.
int ReadStream(void* handle, char* buffer, unsigned int size) {
  auto* stream = static_cast<LocalStream*>(handle);
  const std::string_view rest = stream->text.substr(stream->sent);
  const std::size_t count = std::min<std::size_t>(rest.size(), size);
  std::memcpy(buffer, rest.data(), count);
  stream->sent += count;
  return static_cast<int>(count);
}

// There is nothing to release: the stream belongs to the connection, and loadLocal resets it after
// the statement.
void CloseStream(void* /*handle*/) {}

int StreamError(void* /*handle*/, char* buffer, unsigned int size) {
  if (size > 0) {
    // One byte is kept free for the terminator, so a buffer of size 1 receives only '\0'.
    const std::size_t count = std::min<std::size_t>(sizeof kNoLoadRunning - 1, size - 1);
    std::memcpy(buffer, kNoLoadRunning, count);
    buffer[count] = '\0';
  }
  return CR_UNKNOWN_ERROR;
}

// These server codes mean local loads are switched off. loadLocal reports them as NotAllowed
// rather than Refused.
bool IsLocalDataDisabled(unsigned code) {
  return code == ER_LOAD_INFILE_CAPABILITY_DISABLED || code == ER_NOT_ALLOWED_COMMAND;
}

}  // namespace

void ServeLocalDataFrom(MYSQL* m, LocalStream* stream) {
  // The stream must outlive m; the connection passes its own member stream_.
  mysql_set_local_infile_handler(m, OpenStream, ReadStream, CloseStream, StreamError, stream);
}

std::string MyConnection::firstWarning() {
  // The query goes over this connection, so it must come after the load's result has been
  // discarded. An empty warning list yields an empty string.
  auto warnings = createQuery("SHOW WARNINGS LIMIT 1");
  warnings->open();
  return warnings->eof() ? std::string() : warnings->fieldByName("Message").asString();
}

LoadResult MyConnection::loadLocal(const std::string& statement, std::string_view text,
                                   std::size_t rows) {
  // claim(nullptr) buffers the rest of any streaming query first, so the connection can take the
  // load and its transaction commands.
  claim(nullptr);
  // Undone as a whole when the server warns: a transaction of its own, or a savepoint inside
  // the caller's transaction.
  const bool ownTransaction = (mysql_->server_status & SERVER_STATUS_IN_TRANS) == 0;
  execSQL(ownTransaction ? "START TRANSACTION" : "SAVEPOINT vyndb_load");
  const std::string undo = ownTransaction ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT vyndb_load";
  // The stream is active only while the statement runs. Clearing it right after makes any later
  // request for local data fail in OpenStream.
  stream_ = {text, 0, true};
  const int failed = mysql_real_query(mysql_.get(), statement.data(), statement.size());
  stream_ = {};
  if (failed) {
    const MariaDBError error = ErrorOf(mysql_.get());
    // With the connection gone, neither ROLLBACK nor a savepoint can be sent, so the error is
    // rethrown as it is.
    if (error.connectionLost()) throw error;
    execSQL(undo);
    const bool disabled = IsLocalDataDisabled(static_cast<unsigned>(error.code()));
    return {disabled ? LoadOutcome::NotAllowed : LoadOutcome::Refused, error.what()};
  }
  // Both counts belong to the last statement, so they are read before discardResult or any other
  // command.
  const my_ulonglong taken = mysql_affected_rows(mysql_.get());
  const unsigned warnings = mysql_warning_count(mysql_.get());
  discardResult();
  // Example: with rows 500, a load taking 498 rows without warnings is undone, and the message
  // says 498 of 500 rows were taken.
  if (warnings == 0 && taken == rows) {
    execSQL(ownTransaction ? "COMMIT" : "RELEASE SAVEPOINT vyndb_load");
    return {};
  }
  // The first warning is fetched before the undo, while the load is still the statement that
  // produced it.
  std::string serverText = warnings > 0 ? firstWarning() : std::string();
  if (serverText.empty()) {
    serverText = "Der MariaDB-Server hat " + std::to_string(taken) + " von " +
                 std::to_string(rows) + " Zeilen übernommen";
  }
  execSQL(undo);
  return {LoadOutcome::Refused, serverText};
}

}  // namespace mariadb

LoadResult LoadLocal(Connection& mariadb, const std::string& table, const std::string& columns,
                     const LoadChunk& chunk) {
  // Only a MariaDB connection can serve local data. Any other connection type is refused before a
  // statement is built.
  auto* connection = dynamic_cast<mariadb::MyConnection*>(&mariadb);
  if (!connection) throw DatabaseError("LOAD DATA LOCAL INFILE gibt es nur auf MariaDB");
  // An empty chunk sends nothing and counts as success.
  if (chunk.rows() == 0) return {};
  // The file name is never looked at, because OpenStream ignores it. The chunk's text must follow
  // this format: tab between fields, backslash escapes, newline after each row, and the character
  // set of the connection.
  const std::string statement = "LOAD DATA LOCAL INFILE 'vyndb-stream' INTO TABLE " + table +
                                " CHARACTER SET " + mysql_character_set_name(connection->handle()) +
                                " FIELDS TERMINATED BY '\\t' ENCLOSED BY '' ESCAPED BY '\\\\'"
                                " LINES TERMINATED BY '\\n' STARTING BY '' (" +
                                columns + ")";
  return connection->loadLocal(statement, chunk.text(), chunk.rows());
}

}  // namespace vyndb
