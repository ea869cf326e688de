#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "vyndb/Value.h"

// What a row puts on the wire to the MariaDB server, and whether its max_allowed_packet lets
// the row pass.

// Bytes that a value takes in an INSERT sent to the server (8 for numbers and dates); the source
// reader measures its chunks by them too.
std::size_t ValueBytes(const vyndb::Value& value);

// What a row puts on the wire to the MariaDB server: the bytes of the values that travel inside
// the statement, their overhead included, and the largest value that travels in pieces (large
// text and binary content goes apart from the statement, each piece bounded by
// max_allowed_packet on its own). Counted once per row, by its row plan; the copy's batches are
// cut by StatementBytes.
struct TRowPacket {
  std::size_t StatementBytes = 0;
  std::size_t LargestPiecedValue = 0;
  void Add(const vyndb::Value& value);
};
// Why the server cannot take the row at all: a value sent in pieces is larger than its
// max_allowed_packet, or the statement with the row's other values would be. The room kept for
// the statement is what the statement takes, so that a small limit refuses only the rows that
// cannot travel. Nothing when it fits, or when the limit is unknown (< 0).
std::optional<std::string> PacketRefusal(const TRowPacket& row, std::int64_t maxAllowedPacket);
