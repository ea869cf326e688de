#include "mdlPacket.h"

#include <algorithm>

#include "vyndb/Connection.h"

using vyndb::Value;

namespace {

// What one value adds to the packet of a prepared statement's execution besides its bytes: its
// type, its bit among the NULL flags and its length (at most 9 bytes).
constexpr std::size_t kValueOverheadBytes = 16;
// The packet of one execution besides its values: command, statement id, flags.
constexpr std::size_t kStatementHeaderBytes = 64;

// Whether the value goes to the server in pieces apart from the statement.
bool TravelsInPieces(const Value& value) {
  return ValueBytes(value) >= vyndb::kMariaDBPiecedValueBytes &&
         (std::holds_alternative<std::string>(value) ||
          std::holds_alternative<vyndb::Binary>(value));
}

// Bytes that the value puts into the statement's packet, its overhead included (a value that
// travels in pieces only its overhead).
std::size_t ValueBytesInStatement(const Value& value) {
  return (TravelsInPieces(value) ? 0 : ValueBytes(value)) + kValueOverheadBytes;
}

}  // namespace

std::size_t ValueBytes(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  if (const auto* binary = std::get_if<vyndb::Binary>(&value)) return binary->bytes.size();
  return 8;
}

void TRowPacket::Add(const Value& value) {
  if (TravelsInPieces(value)) LargestPiecedValue = std::max(LargestPiecedValue, ValueBytes(value));
  StatementBytes += ValueBytesInStatement(value);
}

std::optional<std::string> PacketRefusal(const TRowPacket& row, std::int64_t maxAllowedPacket) {
  const auto tooLarge = [&](std::size_t bytes, const char* what) {
    return std::string(what) + " mit " + std::to_string(bytes) +
           " Bytes ist größer als die Paketgrenze des MariaDB-Servers (max_allowed_packet = " +
           std::to_string(maxAllowedPacket) +
           " Bytes); max_allowed_packet in der Serverkonfiguration erhöhen";
  };
  if (maxAllowedPacket < 0) return std::nullopt;
  if (static_cast<std::int64_t>(row.LargestPiecedValue) > maxAllowedPacket)
    return tooLarge(row.LargestPiecedValue, "Wert");
  if (static_cast<std::int64_t>(row.StatementBytes + kStatementHeaderBytes) > maxAllowedPacket)
    return tooLarge(row.StatementBytes, "Datensatz");
  return std::nullopt;
}
