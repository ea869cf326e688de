// Firebird driver: large objects, inline in the row or message when short, by id when long.
#include <algorithm>
#include <cctype>

#include "FirebirdDriver.h"

namespace vyndb::firebird {

// Wraps the SELECT so that each text or binary BLOB column comes as a VARCHAR of at most
// kInlineBytes when its value is that short, and as the BLOB itself only when it is longer:
//   SELECT q."A", CASE WHEN OCTET_LENGTH(q."M") <= n THEN NULL ELSE q."M" END AS "M", ...,
//     CASE WHEN OCTET_LENGTH(q."M") <= n THEN CAST(q."M" AS VARCHAR(n) CHARACTER SET cs) END
//   FROM (statement) q
// The length test comes first, so no value is ever cut. Leaving the BLOB out of the row when
// its value travels inline matters: when the connection's character set differs from the
// BLOB's, the server makes a converted copy of every BLOB it sends (about 70 µs a row). The
// VARCHARs share what the row message leaves free. A statement that cannot be wrapped (a column
// without a unique name, a clause a derived table does not allow) keeps its plain form.
void FbQuery::inlineShortBlobs(const std::string& text) {
  constexpr unsigned kInlineBytes = 8000, kMessageBytes = 65000, kPerColumnOverhead = 8;
  auto* st = conn_->st();
  std::vector<unsigned> blobs;
  for (unsigned i = 0; i < outCols_.size(); ++i) {
    const OutColumn& c = outCols_[i];
    if (c.type == SQL_BLOB && (c.subType == isc_blob_untyped || c.subType == isc_blob_text))
      blobs.push_back(i);
  }
  const unsigned used = outMeta_->getMessageLength(st);
  if (blobs.empty() || used >= kMessageBytes) return;
  const auto count = static_cast<unsigned>(blobs.size());
  const unsigned room = (kMessageBytes - used) / count;
  if (room <= kPerColumnOverhead) return;
  const unsigned share = std::min(kInlineBytes, room - kPerColumnOverhead);

  std::string inner(text);
  while (!inner.empty() &&
         (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
    inner.pop_back();
  auto quoted = [&](unsigned i) {
    std::string name = outMeta_->getAlias(st, i);
    for (std::size_t at = name.find('"'); at != std::string::npos; at = name.find('"', at + 2))
      name.insert(at, 1, '"');
    return "\"" + name + "\"";
  };
  std::vector<std::string> columns(outCols_.size()), inlined;
  for (unsigned i = 0; i < outCols_.size(); ++i) columns[i] = "q." + quoted(i);
  for (unsigned i : blobs) {
    const OutColumn& c = outCols_[i];
    const unsigned charset = c.subType == isc_blob_text ? storedCharset(i) : kCsOctets;
    // Text arrives in the connection's character set, so a character takes as many bytes in
    // the message as the wider of the two sets needs (four for a UTF8 connection).
    const unsigned charBytes =
        charset == kCsOctets
            ? 1u
            : std::max({1u, conn_->bytesPerChar(charset), conn_->bytesPerChar(conn_->charset())});
    const unsigned chars = share / charBytes;
    if (chars == 0) return;
    const std::string n = std::to_string(chars);
    const std::string isShort = "CASE WHEN OCTET_LENGTH(" + columns[i] + ") <= " + n + " THEN ";
    inlined.push_back(isShort + "CAST(" + columns[i] + " AS VARCHAR(" + n + ") CHARACTER SET " +
                      conn_->charsetName(charset) + ") END");
    columns[i] = isShort + "NULL ELSE " + columns[i] + " END AS " + quoted(i);
  }
  std::string sql = "SELECT ";
  for (const std::string& column : columns) sql += column + ", ";
  for (const std::string& column : inlined) sql += column + ", ";
  sql.resize(sql.size() - 2);
  sql += " FROM (" + inner + ") q";

  Owned<IStatement> wrapped;
  try {
    wrapped = prepareEncoded(sql);
  } catch (const FbException&) {
    return;
  }
  Status status;
  stmt_.endQuietly([&](IStatement* stmt) { stmt->free(status.get()); });
  stmt_ = std::move(wrapped);
  outMeta_.reset(stmt_->getOutputMetadata(st));
  describeOutput(false);
  for (unsigned k = 0; k < count; ++k) inlineCol_[blobs[k]] = static_cast<int>(fields_.size() + k);
}

// The character set a text BLOB column is stored in. The result's description gives the
// connection's set instead; a CAST into that set would make the server convert every BLOB, so
// the VARCHAR is cast into the stored set and only converted as a string. A column that is no
// table's column keeps the described set.
unsigned FbQuery::storedCharset(unsigned column) {
  auto* st = conn_->st();
  const char* relation = outMeta_->getRelation(st, column);
  const char* field = outMeta_->getField(st, column);
  const unsigned described = outCols_[column].charset;
  if (!relation || !*relation || !field || !*field) return described;
  auto q = conn_->createQuery(
      "SELECT f.RDB$CHARACTER_SET_ID FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
      "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = :relation AND "
      "rf.RDB$FIELD_NAME = :field");
  q->param("relation").setText(conn_->nameText(relation));
  q->param("field").setText(conn_->nameText(field));
  q->open();
  if (q->eof() || q->field(0).isNull()) return described;
  return static_cast<unsigned>(q->field(0).asInt64());
}

std::string FbQuery::readBlob(const ISC_QUAD& id) {
  auto* st = conn_->st();
  ISC_QUAD copy = id;
  Owned<IBlob> blob(conn_->attachment()->openBlob(st, tra_.get(), &copy, 0, nullptr));
  std::string out;
  char buf[65535];
  for (;;) {
    unsigned got = 0;
    const int rc = blob->getSegment(st, sizeof buf, buf, &got);
    if (rc == IStatus::RESULT_NO_DATA) break;
    out.append(buf, got);
  }
  blob.end([&](IBlob* b) { b->close(st); });
  return out;
}

// A new large object with the bytes, written in segments of 32 KiB.
ISC_QUAD FbQuery::writeBlob(ITransaction* tra, const std::string& bytes) {
  auto* st = conn_->st();
  ISC_QUAD id{};
  Owned<IBlob> blob(conn_->attachment()->createBlob(st, tra, &id, 0, nullptr));
  for (std::size_t pos = 0; pos < bytes.size(); pos += 32768) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(32768, bytes.size() - pos));
    blob->putSegment(st, chunk, bytes.data() + pos);
  }
  blob.end([&](IBlob* b) { b->close(st); });
  return id;
}

}  // namespace vyndb::firebird
