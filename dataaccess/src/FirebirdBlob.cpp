// Firebird driver: large objects, inline in the row or message when short, by id when long.
#include <algorithm>
#include <cctype>

#include "FirebirdDriver.h"

namespace vyndb::firebird {

// Wraps the SELECT so that each text or binary BLOB column also comes as a VARCHAR of at most
// kInlineBytes when its value is that short (NULL otherwise):
//   SELECT q.*, CASE WHEN OCTET_LENGTH(q."M") <= n THEN CAST(q."M" AS VARCHAR(n) CHARACTER SET
//   cs) END FROM (statement) q
// The length test comes first, so no value is ever cut. The VARCHARs share what the row message
// leaves free. A statement that cannot be wrapped (a column without a unique name, a clause a
// derived table does not allow) keeps its plain form.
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
  std::string sql = "SELECT q.*";
  for (unsigned i : blobs) {
    const OutColumn& c = outCols_[i];
    const unsigned charset = c.subType == isc_blob_text ? c.charset : kCsOctets;
    const unsigned chars = share / std::max(1u, conn_->bytesPerChar(charset));
    if (chars == 0) return;
    std::string name = outMeta_->getAlias(st, i);
    for (std::size_t at = name.find('"'); at != std::string::npos; at = name.find('"', at + 2))
      name.insert(at, 1, '"');
    const std::string column = "q.\"" + name + "\"", n = std::to_string(chars);
    sql += ", CASE WHEN OCTET_LENGTH(" + column + ") <= " + n + " THEN CAST(" + column +
           " AS VARCHAR(" + n + ") CHARACTER SET " + conn_->charsetName(charset) + ") END";
  }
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
