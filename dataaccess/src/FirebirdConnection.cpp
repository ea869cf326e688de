// Firebird driver over the OO API of libfbclient.
//
// Auto-commit: execSQL and Query::execute run in a read-committed transaction of their own that
// is committed right after the statement, or in the explicit transaction while one is open.
// Query::open starts a read-committed transaction for its cursor (read-only for plain SELECTs) and
// commits it when the result is read to its end or closed, so a result can stay open while other
// statements run and commit.
//
// Large objects: reading a BLOB by its id costs round trips to the server for every value. A
// SELECT with BLOB columns is therefore run wrapped, so that each value of up to a few kilobytes
// also arrives inside the row as a VARCHAR; only longer values are read by id. Writing works the
// other way round: a short value is sent inside the message and the server makes the BLOB.
//
// Time-outs: the attachment waits at most LoginTimeout seconds for the server to accept it
// (isc_dpb_connect_timeout). The client library has no time-out for an answer, so a watchdog
// thread aborts the client side of the attachment (fb_cancel_abort) when one call into the
// library runs longer than ReadTimeout seconds; the call then ends with a network error.
#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Internal.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"

namespace vyndb {

namespace {

using namespace Firebird;
using detail::ByteCharset;

IMaster* Master() {
  static IMaster* const master = fb_get_master_interface();
  return master;
}

IUtil* Util() { return Master()->getUtilInterface(); }

std::string FormatStatus(IStatus* status) {
  char buf[4096];
  Util()->formatStatus(buf, sizeof buf, status);
  std::string text(buf);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A status object of our own, released with the wrapper.
class Status {
 public:
  Status() : status_(Master()->getStatus()), wrapper_(status_) {}
  ~Status() { status_->dispose(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
  ThrowStatusWrapper* operator->() { return &wrapper_; }
  ThrowStatusWrapper* get() { return &wrapper_; }

 private:
  IStatus* status_;
  ThrowStatusWrapper wrapper_;
};

// Status codes of a connection that broke, was shut down or aborted by the watchdog.
bool IsConnectionLoss(ISC_STATUS code) {
  switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_net_server_shutdown:
    case isc_connect_reject:
      return true;
    default:
      return false;
  }
}

// The error of a status vector: its formatted text, the first status code, and whether any
// of its codes tells of a lost connection.
FirebirdError ErrorOf(IStatus* status) {
  long code = 0;
  bool lost = false;
  for (const ISC_STATUS* v = status->getErrors(); v[0] != isc_arg_end; v += 2) {
    if (v[0] != isc_arg_gds) continue;
    if (code == 0) code = static_cast<long>(v[1]);
    lost = lost || IsConnectionLoss(v[1]);
  }
  return FirebirdError(FormatStatus(status), code, lost);
}

// Runs f and turns Firebird's exceptions into FirebirdError with the formatted status vector.
template <class F>
auto Guard(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const FbException& e) {
    throw ErrorOf(e.getStatus());
  }
}

// Aborts the client side of an attachment when one call into the client library takes longer
// than the limit, so that a frozen server cannot keep the program waiting for ever.
class CallWatchdog {
 public:
  // Holds a reference of its own, so that the attachment outlives a late abort.
  CallWatchdog(IAttachment* attachment, std::chrono::seconds limit)
      : attachment_(attachment), limit_(limit), thread_([this] { Watch(); }) {
    attachment_->addRef();
  }
  ~CallWatchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    attachment_->release();
  }
  CallWatchdog(const CallWatchdog&) = delete;
  CallWatchdog& operator=(const CallWatchdog&) = delete;

  void Begin() {
    std::lock_guard lock(mutex_);
    if (depth_++ == 0) since_ = std::chrono::steady_clock::now();
    wake_.notify_all();
  }
  void End() {
    std::lock_guard lock(mutex_);
    --depth_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (depth_ == 0 || aborted_) {
        wake_.wait(lock);
        continue;
      }
      const auto deadline = since_ + limit_;
      if (std::chrono::steady_clock::now() < deadline) {
        wake_.wait_until(lock, deadline);
        continue;
      }
      aborted_ = true;
      Status status;
      try {
        attachment_->cancelOperation(status.get(), fb_cancel_abort);
      } catch (const FbException&) {
      }
    }
  }

  IAttachment* attachment_;
  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int depth_ = 0;
  std::chrono::steady_clock::time_point since_{};
  bool aborted_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Owners that give a parameter block builder or a provider back when they go out of scope.
struct DisposeXpb {
  void operator()(IXpbBuilder* b) const { b->dispose(); }
};
struct ReleaseProvider {
  void operator()(IProvider* p) const { p->release(); }
};
using Dpb = std::unique_ptr<IXpbBuilder, DisposeXpb>;
using Provider = std::unique_ptr<IProvider, ReleaseProvider>;

Dpb NewDpb(ThrowStatusWrapper* st) {
  return Dpb(Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0));
}
Provider Dispatcher() { return Provider(Master()->getDispatcher()); }

// "server/port:database", or the bare database path without a server.
std::string ConnectTarget(const Connection& c) {
  const std::string server = c.param("Server"), port = c.param("Port"), db = c.param("Database");
  if (server.empty()) return db;
  return server + (port.empty() ? "" : "/" + port) + ":" + db;
}

constexpr unsigned kCsNone = 0, kCsOctets = 1, kCsIso8859_1 = 21, kCsWin1252 = 53;

// How the text of one character set id is converted to and from UTF-8. Text without a character
// set (NONE) is taken as UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
enum class TextConv { Raw, Latin1, Cp1252, Octets, Guess };

std::string ScaledToText(std::int64_t v, int scale) {
  const bool negative = v < 0;
  // Work on the magnitude as unsigned so that the smallest value does not overflow.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(mag);
  const auto frac = static_cast<std::size_t>(-scale);
  if (digits.size() <= frac) digits.insert(0, frac - digits.size() + 1, '0');
  digits.insert(digits.size() - frac, 1, '.');
  return negative ? "-" + digits : digits;
}

// Length of a VARCHAR parameter: grown in powers of two so that the message layout rarely
// changes from row to row, but never beyond the VARCHAR limit unless the value itself is longer.
unsigned VaryingLength(unsigned capacity, unsigned needed) {
  constexpr unsigned kMaxVarchar = 32765;
  if (needed > kMaxVarchar) return needed;
  return std::min(capacity, kMaxVarchar);
}

class FbQuery;

class FbConnection final : public Connection {
 public:
  explicit FbConnection(std::vector<std::string> params) : Connection(std::move(params)) {}
  ~FbConnection() override {
    try {
      close();
    } catch (...) {
    }
  }

  void open() override;
  void close() override;
  bool connected() const override { return att_ != nullptr; }
  void execSQL(const std::string& sql) override;
  std::unique_ptr<Query> createQuery(const std::string& sql) override;
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override { rollback(explicit_); }

  // Used by the queries of this connection.
  IAttachment* attachment() {
    if (!att_) throw DatabaseError("Keine Verbindung zur Firebird-Datenbank");
    return att_;
  }
  ThrowStatusWrapper* st() { return status_.get(); }
  ITransaction* startTransaction(bool readOnly);
  void commit(ITransaction*& tra);
  void rollback(ITransaction*& tra) noexcept;
  // Runs a writing statement: in the explicit transaction, or in one of its own committed after.
  template <class Run>
  void write(Run&& run);
  // SQL text or a text value in the connection's character set.
  const std::string& encodeText(const std::string& utf8, std::string& scratch) const;
  void encodeTextInto(const std::string& utf8, std::string& out) const {
    const std::string& enc = encodeText(utf8, out);
    if (&enc != &out) out = enc;
  }
  TextConv conv(unsigned charset) const;
  unsigned bytesPerChar(unsigned charset) const;
  const std::string& charsetName(unsigned charset) const { return charsetNames_.at(charset); }
  unsigned charset() const { return charset_; }
  void forget(FbQuery* q) { queries_.erase(q); }

  // Guard for a call into the client library on this attachment, under the watchdog.
  template <class F>
  auto Call(F&& f) -> decltype(f()) {
    struct Watched {
      CallWatchdog* dog;
      explicit Watched(CallWatchdog* d) : dog(d) {
        if (dog) dog->Begin();
      }
      ~Watched() {
        if (dog) dog->End();
      }
    } watched(watchdog_.get());
    return Guard(std::forward<F>(f));
  }

 private:
  Status status_;
  IAttachment* att_ = nullptr;
  ITransaction* explicit_ = nullptr;
  std::unique_ptr<CallWatchdog> watchdog_;
  unsigned charset_ = kCsNone;
  std::map<unsigned, unsigned> bytesPerChar_;
  std::map<unsigned, std::string> charsetNames_;
  std::set<FbQuery*> queries_;
};

struct OutColumn {
  unsigned type = 0;
  int subType = 0;
  int scale = 0;
  unsigned length = 0;
  unsigned offset = 0;
  unsigned nullOffset = 0;
  unsigned charset = 0;
};

struct InSlot {
  unsigned type = 0;
  int subType = 0;
  int scale = 0;
  unsigned length = 0;
  unsigned charset = 0;
  bool operator==(const InSlot&) const = default;
};

class FbQuery final : public detail::DriverQuery<FbConnection> {
 public:
  FbQuery(FbConnection* conn, const std::string& sql) : DriverQuery(conn) {
    parsed_ = detail::ParseSql(sql, detail::SqlDialect::Firebird);
    for (const auto& name : parsed_.names) params_.emplace_back(name);
  }
  ~FbQuery() override {
    if (conn_) {
      release();
      conn_->forget(this);
    }
  }

  void open() override;
  void next() override;
  void close() override;
  void execute() override;

  // Frees everything on the server; called when the connection closes before the query.
  void release() noexcept;
  void detach() noexcept {
    release();
    conn_ = nullptr;
  }

 private:
  void prepare();
  IStatement* prepareEncoded(const std::string& text);
  void describeOutput(bool withFields);
  void inlineShortBlobs(const std::string& text);
  InSlot bytesSlot(std::size_t i, bool toBlob, unsigned charset, int blobSubType) const;
  void bind(ITransaction* tra);
  void fetch();
  void decodeRow();
  std::string readBlob(const ISC_QUAD& id);
  void finishCursor();

  detail::ParsedSql parsed_;
  IStatement* stmt_ = nullptr;
  unsigned stmtType_ = 0;
  IMessageMetadata* inOrig_ = nullptr;
  IMessageMetadata* inMeta_ = nullptr;
  IMessageMetadata* outMeta_ = nullptr;
  std::vector<InSlot> inOrigSlots_, inSlots_, nextSlots_;
  std::vector<unsigned> inOffsets_, inNullOffsets_;
  std::vector<unsigned char> inBuf_, outBuf_;
  std::vector<OutColumn> outCols_;
  std::vector<int> inlineCol_;      // per field: the column with its BLOB inline, or -1
  std::vector<std::string> texts_;  // converted text per placeholder, reused from row to row
  unsigned inlineBlobLimit_ = 0;    // longest large-object value sent inside the message
  ITransaction* tra_ = nullptr;
  IResultSet* rs_ = nullptr;
  bool singleRow_ = false;
};

// ---------------------------------------------------------------------------------------------

void FbConnection::open() {
  if (att_) return;
  const detail::Timeouts timeouts = detail::ConnectionTimeouts(*this);
  Guard([&] {
    const std::string target = ConnectTarget(*this);
    Dpb dpb = NewDpb(st());
    dpb->insertInt(st(), isc_dpb_connect_timeout, static_cast<int>(timeouts.login));
    if (const auto user = param("User_Name"); !user.empty())
      dpb->insertString(st(), isc_dpb_user_name, user.c_str());
    if (const auto pw = param("Password"); !pw.empty())
      dpb->insertString(st(), isc_dpb_password, pw.c_str());
    if (const auto cs = param("CharacterSet"); !cs.empty())
      dpb->insertString(st(), isc_dpb_lc_ctype, cs.c_str());
    Provider prov = Dispatcher();
    att_ = prov->attachDatabase(st(), target.c_str(), dpb->getBufferLength(st()),
                                dpb->getBuffer(st()));
  });
  watchdog_ = std::make_unique<CallWatchdog>(att_, std::chrono::seconds(timeouts.read));
  try {
    // The connection character set and the bytes per character of every character set decide
    // how text is converted and how long a text column is in characters.
    auto q = createQuery(
        "SELECT RDB$CHARACTER_SET_ID, RDB$BYTES_PER_CHARACTER, (SELECT MON$CHARACTER_SET_ID FROM "
        "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION), RDB$CHARACTER_SET_NAME "
        "FROM RDB$CHARACTER_SETS");
    for (q->open(); !q->eof(); q->next()) {
      const auto id = static_cast<unsigned>(q->field(0).asInt64());
      bytesPerChar_[id] = static_cast<unsigned>(q->field(1).asInt64());
      charset_ = static_cast<unsigned>(q->field(2).asInt64());
      charsetNames_[id] = q->field(3).asString();
    }
  } catch (...) {
    close();
    throw;
  }
}

void FbConnection::close() {
  for (FbQuery* q : std::set<FbQuery*>(queries_)) q->detach();
  queries_.clear();
  rollback(explicit_);
  if (!att_) return;
  IAttachment* att = att_;
  att_ = nullptr;
  try {
    // Detaching waits for the server's answer too, so the watchdog stays on until it is done.
    Call([&] { att->detach(st()); });
  } catch (const FirebirdError&) {
    att->release();
    watchdog_.reset();
    throw;
  }
  watchdog_.reset();
}

ITransaction* FbConnection::startTransaction(bool readOnly) {
  const unsigned char tpb[] = {isc_tpb_version3,
                               static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write),
                               isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
  return attachment()->startTransaction(st(), sizeof tpb, tpb);
}

void FbConnection::commit(ITransaction*& tra) {
  if (!tra) return;
  ITransaction* t = tra;
  tra = nullptr;
  try {
    t->commit(st());
  } catch (...) {
    try {
      t->rollback(st());
    } catch (...) {
      t->release();
    }
    throw;
  }
}

void FbConnection::beginTransaction() {
  if (explicit_) throw DatabaseError("Es ist bereits eine Transaktion offen");
  explicit_ = Guard([&] { return startTransaction(false); });
}

void FbConnection::commitTransaction() {
  Guard([&] { commit(explicit_); });
}

template <class Run>
void FbConnection::write(Run&& run) {
  if (explicit_) {
    run(explicit_);
    return;
  }
  ITransaction* tra = startTransaction(false);
  try {
    run(tra);
  } catch (...) {
    rollback(tra);
    throw;
  }
  commit(tra);
}

void FbConnection::rollback(ITransaction*& tra) noexcept {
  if (!tra) return;
  ITransaction* t = tra;
  tra = nullptr;
  try {
    t->rollback(st());
  } catch (...) {
    t->release();
  }
}

TextConv FbConnection::conv(unsigned charset) const {
  switch (charset) {
    case kCsNone:
      return TextConv::Guess;
    case kCsOctets:
      return TextConv::Octets;
    case kCsWin1252:
      return TextConv::Cp1252;
    default:
      // Other single-byte character sets are read as ISO8859_1, multi-byte ones as UTF-8.
      return bytesPerChar(charset) == 1 && charset != 2 ? TextConv::Latin1 : TextConv::Raw;
  }
}

unsigned FbConnection::bytesPerChar(unsigned charset) const {
  if (charset == kCsOctets) return 0;
  const auto it = bytesPerChar_.find(charset);
  return it == bytesPerChar_.end() ? 1 : it->second;
}

const std::string& FbConnection::encodeText(const std::string& utf8, std::string& scratch) const {
  switch (conv(charset_)) {
    case TextConv::Latin1:
      detail::FromUtf8(utf8, ByteCharset::Latin1, scratch);
      return scratch;
    case TextConv::Cp1252:
      detail::FromUtf8(utf8, ByteCharset::Cp1252, scratch);
      return scratch;
    default:
      return utf8;
  }
}

void FbConnection::execSQL(const std::string& sql) {
  Call([&] {
    std::string scratch;
    const std::string& text = encodeText(sql, scratch);
    write([&](ITransaction* tra) {
      att_->execute(st(), tra, static_cast<unsigned>(text.size()), text.c_str(), SQL_DIALECT_V6,
                    nullptr, nullptr, nullptr, nullptr);
    });
  });
}

std::unique_ptr<Query> FbConnection::createQuery(const std::string& sql) {
  attachment();
  auto q = std::make_unique<FbQuery>(this, sql);
  queries_.insert(q.get());
  return q;
}

// ---------------------------------------------------------------------------------------------

void FbQuery::release() noexcept {
  if (!conn_) return;
  Status status;
  conn_->Call([&] {
    if (rs_) {
      try {
        rs_->close(status.get());
      } catch (...) {
        rs_->release();
      }
      rs_ = nullptr;
    }
    conn_->rollback(tra_);
    if (stmt_) {
      try {
        stmt_->free(status.get());
      } catch (...) {
        stmt_->release();
      }
      stmt_ = nullptr;
    }
  });
  for (IMessageMetadata** m : {&inOrig_, &inMeta_, &outMeta_}) {
    if (*m) (*m)->release();
    *m = nullptr;
  }
  eof_ = true;
}

IStatement* FbQuery::prepareEncoded(const std::string& text) {
  ITransaction* tra = conn_->startTransaction(true);
  IStatement* stmt = nullptr;
  try {
    stmt = conn_->attachment()->prepare(conn_->st(), tra, static_cast<unsigned>(text.size()),
                                        text.c_str(), SQL_DIALECT_V6,
                                        IStatement::PREPARE_PREFETCH_METADATA);
  } catch (...) {
    conn_->rollback(tra);
    throw;
  }
  conn_->commit(tra);
  return stmt;
}

void FbQuery::prepare() {
  if (stmt_) return;
  auto* st = conn().st();
  std::string scratch;
  const std::string& text = conn_->encodeText(parsed_.sql, scratch);
  stmt_ = prepareEncoded(text);
  stmtType_ = stmt_->getType(st);
  outMeta_ = stmt_->getOutputMetadata(st);
  describeOutput(true);
  if (stmtType_ == isc_info_sql_stmt_select) inlineShortBlobs(text);
  inOrig_ = stmt_->getInputMetadata(st);

  const unsigned inCount = inOrig_->getCount(st);
  if (inCount != parsed_.placeholders.size()) {
    throw DatabaseError("Die Anzahl der Parameter (" + std::to_string(parsed_.placeholders.size()) +
                        ") passt nicht zur Anweisung (" + std::to_string(inCount) + ")");
  }
  inOrigSlots_.resize(inCount);
  for (unsigned i = 0; i < inCount; ++i) {
    inOrigSlots_[i] = {inOrig_->getType(st, i) & ~1u, inOrig_->getSubType(st, i),
                       inOrig_->getScale(st, i), inOrig_->getLength(st, i),
                       inOrig_->getCharSet(st, i) & 0xFFu};
  }
  texts_.resize(inCount);
  // Short large-object values travel inside the message as VARCHAR; together they stay well
  // below the message's 64 KiB.
  const auto blobs =
      static_cast<unsigned>(std::count_if(inOrigSlots_.begin(), inOrigSlots_.end(),
                                          [](const InSlot& s) { return s.type == SQL_BLOB; }));
  inlineBlobLimit_ = blobs ? std::min(16000u, 32000u / blobs) : 0;
}

// Columns of the result as the statement describes them; the fields are described only from the
// statement as written, not from its wrapped form.
void FbQuery::describeOutput(bool withFields) {
  auto* st = conn_->st();
  const unsigned outCount = outMeta_->getCount(st);
  outCols_.resize(outCount);
  if (withFields) {
    fields_.clear();
    fields_.reserve(outCount);
    inlineCol_.assign(outCount, -1);
  }
  for (unsigned i = 0; i < outCount; ++i) {
    OutColumn& c = outCols_[i];
    c.type = outMeta_->getType(st, i) & ~1u;
    c.subType = outMeta_->getSubType(st, i);
    c.scale = outMeta_->getScale(st, i);
    c.length = outMeta_->getLength(st, i);
    c.offset = outMeta_->getOffset(st, i);
    c.nullOffset = outMeta_->getNullOffset(st, i);
    c.charset = outMeta_->getCharSet(st, i) & 0xFFu;
    if (!withFields) continue;
    const auto kind = detail::FirebirdColumnType(c.type, c.subType, c.scale, c.length,
                                                 conn_->bytesPerChar(c.charset));
    std::string name = outMeta_->getAlias(st, i);
    if (name.empty()) name = outMeta_->getField(st, i);
    // Names come in the connection's character set.
    if (conn_->charset() != kCsNone && conn_->conv(conn_->charset()) != TextConv::Raw)
      name = detail::ToUtf8(name, ByteCharset::Latin1);
    fields_.emplace_back(std::move(name), kind.type, kind.dataSize);
  }
  outBuf_.assign(outMeta_->getMessageLength(st), 0);
}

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

  IStatement* wrapped = nullptr;
  try {
    wrapped = prepareEncoded(sql);
  } catch (const FbException&) {
    return;
  }
  Status status;
  try {
    stmt_->free(status.get());
  } catch (...) {
    stmt_->release();
  }
  stmt_ = wrapped;
  outMeta_->release();
  outMeta_ = stmt_->getOutputMetadata(st);
  describeOutput(false);
  for (unsigned k = 0; k < count; ++k) inlineCol_[blobs[k]] = static_cast<int>(fields_.size() + k);
}

// The bytes of texts_[i] as a VARCHAR whose length grows in powers of two, so that the message
// layout rarely changes from row to row. For a large-object column the server turns a short
// value into the object itself, which saves the round trips of writing it; a longer one is
// written as a large object.
InSlot FbQuery::bytesSlot(std::size_t i, bool toBlob, unsigned charset, int blobSubType) const {
  const auto len = static_cast<unsigned>(texts_[i].size());
  if (toBlob && len > inlineBlobLimit_) return {SQL_BLOB, blobSubType, 0, 8, charset};
  unsigned cap = (i < inSlots_.size() && inSlots_[i].type == SQL_VARYING) ? inSlots_[i].length : 0;
  if (cap < len) cap = std::max(32u, std::bit_ceil(len));
  if (toBlob) cap = std::min(cap, inlineBlobLimit_);
  return {SQL_VARYING, 0, 0, VaryingLength(cap, len), charset};
}

void FbQuery::bind(ITransaction* tra) {
  auto* st = conn_->st();
  const std::size_t count = parsed_.placeholders.size();
  if (count == 0) return;

  // Describe each placeholder by the value bound to it; the server converts to the column type.
  std::vector<InSlot>& slots = nextSlots_;
  slots.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Param& p = params_[static_cast<std::size_t>(parsed_.placeholders[i])];
    const InSlot& orig = inOrigSlots_[i];
    const bool toBlob = orig.type == SQL_BLOB;
    InSlot& s = slots[i];
    const Value& v = p.value();
    if (IsNull(v)) {
      s = (i < inSlots_.size()) ? inSlots_[i] : orig;  // NULL fits every description
    } else if (std::holds_alternative<std::int64_t>(v)) {
      s = orig.type == SQL_BOOLEAN ? InSlot{SQL_BOOLEAN, 0, 0, 1, 0}
                                   : InSlot{SQL_INT64, 0, 0, 8, 0};
    } else if (std::holds_alternative<double>(v)) {
      s = {SQL_DOUBLE, 0, 0, 8, 0};
    } else if (const auto* text = std::get_if<std::string>(&v)) {
      const bool binary =
          toBlob && (p.type() == FieldType::ftBlob || orig.subType != isc_blob_text);
      if (binary) {
        texts_[i] = *text;
      } else {
        conn_->encodeTextInto(*text, texts_[i]);
      }
      s = bytesSlot(i, toBlob, binary ? kCsOctets : conn_->charset(), binary ? 0 : isc_blob_text);
    } else if (const auto* bin = std::get_if<Binary>(&v)) {
      texts_[i] = bin->bytes;
      s = bytesSlot(i, toBlob, kCsOctets, 0);
    } else if (std::holds_alternative<Date>(v)) {
      s = {SQL_TYPE_DATE, 0, 0, 4, 0};
    } else if (std::holds_alternative<Time>(v)) {
      s = {SQL_TYPE_TIME, 0, 0, 4, 0};
    } else {
      s = {SQL_TIMESTAMP, 0, 0, 8, 0};
    }
  }

  if (!inMeta_ || slots != inSlots_) {
    IMetadataBuilder* b = inOrig_->getBuilder(st);
    try {
      for (unsigned i = 0; i < count; ++i) {
        const InSlot& s = slots[i];
        b->setType(st, i, s.type | 1u);
        b->setSubType(st, i, s.subType);
        b->setLength(st, i, s.length);
        b->setScale(st, i, s.scale);
        b->setCharSet(st, i, s.charset);
      }
      IMessageMetadata* meta = b->getMetadata(st);
      if (inMeta_) inMeta_->release();
      inMeta_ = meta;
    } catch (...) {
      b->release();
      throw;
    }
    b->release();
    inSlots_ = slots;
    inBuf_.assign(inMeta_->getMessageLength(st), 0);
    inOffsets_.resize(count);
    inNullOffsets_.resize(count);
    for (unsigned i = 0; i < count; ++i) {
      inOffsets_[i] = inMeta_->getOffset(st, i);
      inNullOffsets_[i] = inMeta_->getNullOffset(st, i);
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    const Value& v = params_[static_cast<std::size_t>(parsed_.placeholders[i])].value();
    unsigned char* data = inBuf_.data() + inOffsets_[i];
    auto* nullFlag = reinterpret_cast<short*>(inBuf_.data() + inNullOffsets_[i]);
    *nullFlag = IsNull(v) ? -1 : 0;
    if (IsNull(v)) continue;
    const InSlot& s = inSlots_[i];
    switch (s.type) {
      case SQL_BOOLEAN:
        *reinterpret_cast<FB_BOOLEAN*>(data) = std::get<std::int64_t>(v) != 0 ? FB_TRUE : FB_FALSE;
        break;
      case SQL_INT64:
        std::memcpy(data, &std::get<std::int64_t>(v), 8);
        break;
      case SQL_DOUBLE:
        std::memcpy(data, &std::get<double>(v), 8);
        break;
      case SQL_VARYING: {
        const std::string& t = texts_[i];
        const auto len = static_cast<unsigned short>(std::min<std::size_t>(t.size(), s.length));
        std::memcpy(data, &len, 2);
        std::memcpy(data + 2, t.data(), len);
        break;
      }
      case SQL_BLOB: {
        ISC_QUAD id{};
        IBlob* blob = conn_->attachment()->createBlob(st, tra, &id, 0, nullptr);
        try {
          const std::string& t = texts_[i];
          for (std::size_t pos = 0; pos < t.size(); pos += 32768) {
            const auto chunk = static_cast<unsigned>(std::min<std::size_t>(32768, t.size() - pos));
            blob->putSegment(st, chunk, t.data() + pos);
          }
          blob->close(st);
        } catch (...) {
          blob->release();
          throw;
        }
        std::memcpy(data, &id, sizeof id);
        break;
      }
      case SQL_TYPE_DATE: {
        const Date& d = std::get<Date>(v);
        const ISC_DATE x =
            Util()->encodeDate(static_cast<unsigned>(d.year), static_cast<unsigned>(d.month),
                               static_cast<unsigned>(d.day));
        std::memcpy(data, &x, 4);
        break;
      }
      case SQL_TYPE_TIME: {
        const Time& t = std::get<Time>(v);
        const ISC_TIME x = Util()->encodeTime(
            static_cast<unsigned>(t.hour), static_cast<unsigned>(t.minute),
            static_cast<unsigned>(t.second), static_cast<unsigned>(t.microsecond / 100));
        std::memcpy(data, &x, 4);
        break;
      }
      case SQL_TIMESTAMP: {
        const DateTime& dt = std::get<DateTime>(v);
        ISC_TIMESTAMP x;
        x.timestamp_date = Util()->encodeDate(static_cast<unsigned>(dt.date.year),
                                              static_cast<unsigned>(dt.date.month),
                                              static_cast<unsigned>(dt.date.day));
        x.timestamp_time = Util()->encodeTime(static_cast<unsigned>(dt.time.hour),
                                              static_cast<unsigned>(dt.time.minute),
                                              static_cast<unsigned>(dt.time.second),
                                              static_cast<unsigned>(dt.time.microsecond / 100));
        std::memcpy(data, &x, sizeof x);
        break;
      }
      default:
        break;
    }
  }
}

std::string FbQuery::readBlob(const ISC_QUAD& id) {
  auto* st = conn_->st();
  ISC_QUAD copy = id;
  IBlob* blob = conn_->attachment()->openBlob(st, tra_, &copy, 0, nullptr);
  std::string out;
  try {
    char buf[65535];
    for (;;) {
      unsigned got = 0;
      const int rc = blob->getSegment(st, sizeof buf, buf, &got);
      if (rc == IStatus::RESULT_NO_DATA) break;
      out.append(buf, got);
    }
    blob->close(st);
  } catch (...) {
    blob->release();
    throw;
  }
  return out;
}

void FbQuery::decodeRow() {
  const unsigned char* buf = outBuf_.data();
  auto isNull = [&](const OutColumn& c) {
    short nullFlag = 0;
    std::memcpy(&nullFlag, buf + c.nullOffset, sizeof nullFlag);
    return nullFlag != 0;
  };
  auto varying = [&](const OutColumn& c) {
    unsigned short len = 0;
    std::memcpy(&len, buf + c.offset, 2);
    return std::string_view(reinterpret_cast<const char*>(buf) + c.offset + 2, len);
  };
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const OutColumn& c = outCols_[i];
    Field& f = fields_[i];
    if (isNull(c)) {
      f.setValue(std::monostate{});
      continue;
    }
    const unsigned char* data = buf + c.offset;
    auto text = [&](std::string_view bytes) -> Value {
      switch (conn_->conv(c.charset)) {
        case TextConv::Latin1:
          return detail::ToUtf8(bytes, ByteCharset::Latin1);
        case TextConv::Cp1252:
          return detail::ToUtf8(bytes, ByteCharset::Cp1252);
        case TextConv::Octets:
          return Binary{std::string(bytes)};
        case TextConv::Guess:
          if (IsValidUtf8(bytes)) return std::string(bytes);
          return detail::ToUtf8(bytes, ByteCharset::Cp1252);
        default:
          return std::string(bytes);
      }
    };
    auto integer = [&](std::int64_t n) -> Value {
      if (c.scale < 0) return ScaledToText(n, c.scale);
      return n;
    };
    switch (c.type) {
      case SQL_TEXT: {
        std::string_view bytes(reinterpret_cast<const char*>(data), c.length);
        // CHAR values come without the blanks that pad them to the column width.
        if (c.charset != kCsOctets) {
          while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
        }
        f.setValue(text(bytes));
        break;
      }
      case SQL_VARYING:
        f.setValue(text(varying(c)));
        break;
      case SQL_SHORT: {
        std::int16_t n;
        std::memcpy(&n, data, 2);
        f.setValue(integer(n));
        break;
      }
      case SQL_LONG: {
        std::int32_t n;
        std::memcpy(&n, data, 4);
        f.setValue(integer(n));
        break;
      }
      case SQL_INT64: {
        std::int64_t n;
        std::memcpy(&n, data, 8);
        f.setValue(integer(n));
        break;
      }
      case SQL_FLOAT: {
        // The float's exact value: its shortest decimal form may lie beyond the float's range
        // (3.4028235e38 for the largest float) or differ from it in a DOUBLE column.
        float x;
        std::memcpy(&x, data, 4);
        f.setValue(static_cast<double>(x));
        break;
      }
      case SQL_DOUBLE:
      case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, data, 8);
        f.setValue(x);
        break;
      }
      case SQL_BOOLEAN:
        f.setValue(std::int64_t{*data != 0 ? 1 : 0});
        break;
      case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, data, 4);
        unsigned y, m, d;
        Util()->decodeDate(x, &y, &m, &d);
        f.setValue(Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)});
        break;
      }
      case SQL_TYPE_TIME: {
        ISC_TIME x;
        std::memcpy(&x, data, 4);
        unsigned h, mi, s, fr;
        Util()->decodeTime(x, &h, &mi, &s, &fr);
        f.setValue(Time{static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                        static_cast<int>(fr * 100)});
        break;
      }
      case SQL_TIMESTAMP: {
        ISC_TIMESTAMP x;
        std::memcpy(&x, data, sizeof x);
        unsigned y, m, d, h, mi, s, fr;
        Util()->decodeDate(x.timestamp_date, &y, &m, &d);
        Util()->decodeTime(x.timestamp_time, &h, &mi, &s, &fr);
        f.setValue(DateTime{{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)},
                            {static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                             static_cast<int>(fr * 100)}});
        break;
      }
      case SQL_BLOB: {
        const int inlined = inlineCol_[i];
        std::string bytes;
        if (inlined >= 0 && !isNull(outCols_[static_cast<std::size_t>(inlined)])) {
          bytes = varying(outCols_[static_cast<std::size_t>(inlined)]);
        } else {
          ISC_QUAD id;
          std::memcpy(&id, data, sizeof id);
          bytes = readBlob(id);
        }
        if (c.subType == isc_blob_text) {
          f.setValue(text(bytes));
        } else {
          f.setValue(Binary{std::move(bytes)});
        }
        break;
      }
      default:
        throw DatabaseError("Nicht unterstützter Firebird-Datentyp " + std::to_string(c.type) +
                            " in Spalte " + f.name());
    }
  }
}

void FbQuery::finishCursor() {
  auto* st = conn_->st();
  if (rs_) {
    IResultSet* rs = rs_;
    rs_ = nullptr;
    try {
      rs->close(st);
    } catch (...) {
      rs->release();
      conn_->rollback(tra_);
      throw;
    }
  }
  conn_->commit(tra_);
}

void FbQuery::fetch() {
  if (singleRow_) {
    eof_ = true;
  } else {
    eof_ = rs_->fetchNext(conn_->st(), outBuf_.data()) != IStatus::RESULT_OK;
  }
  if (eof_) {
    finishCursor();
  } else {
    decodeRow();
  }
}

void FbQuery::open() {
  close();
  conn().Call([&] {
    prepare();
    auto* st = conn_->st();
    const bool select =
        stmtType_ == isc_info_sql_stmt_select || stmtType_ == isc_info_sql_stmt_select_for_upd;
    tra_ = conn_->startTransaction(stmtType_ == isc_info_sql_stmt_select);
    try {
      bind(tra_);
      IMessageMetadata* in = parsed_.placeholders.empty() ? nullptr : inMeta_;
      void* inData = parsed_.placeholders.empty() ? nullptr : inBuf_.data();
      if (select) {
        singleRow_ = false;
        rs_ = stmt_->openCursor(st, tra_, in, inData, outMeta_, 0);
        fetch();
      } else {
        // EXECUTE PROCEDURE, INSERT ... RETURNING and the like give at most one row.
        const bool hasOut = !outCols_.empty();
        stmt_->execute(st, tra_, in, inData, hasOut ? outMeta_ : nullptr,
                       hasOut ? outBuf_.data() : nullptr);
        affected_ = static_cast<std::int64_t>(stmt_->getAffectedRecords(st));
        singleRow_ = true;
        eof_ = !hasOut;
        if (hasOut) {
          decodeRow();
        } else {
          finishCursor();
        }
      }
    } catch (...) {
      if (rs_) {
        rs_->release();
        rs_ = nullptr;
      }
      conn_->rollback(tra_);
      eof_ = true;
      throw;
    }
  });
}

void FbQuery::next() {
  if (eof_) return;
  conn().Call([&] {
    try {
      fetch();
    } catch (...) {
      eof_ = true;
      if (rs_) {
        rs_->release();
        rs_ = nullptr;
      }
      conn_->rollback(tra_);
      throw;
    }
  });
}

void FbQuery::close() {
  eof_ = true;
  if (!conn_ || (!rs_ && !tra_)) return;
  conn().Call([&] { finishCursor(); });
}

void FbQuery::execute() {
  close();
  conn().Call([&] {
    prepare();
    auto* st = conn_->st();
    conn_->write([&](ITransaction* tra) {
      bind(tra);
      const bool hasOut = !outCols_.empty();
      stmt_->execute(st, tra, parsed_.placeholders.empty() ? nullptr : inMeta_,
                     parsed_.placeholders.empty() ? nullptr : inBuf_.data(),
                     hasOut ? outMeta_ : nullptr, hasOut ? outBuf_.data() : nullptr);
      affected_ = static_cast<std::int64_t>(stmt_->getAffectedRecords(st));
    });
  });
}

}  // namespace

std::unique_ptr<Connection> CreateFirebirdConnection(std::vector<std::string> params) {
  return std::make_unique<FbConnection>(std::move(params));
}

void CreateFirebirdDatabase(const std::vector<std::string>& params,
                            const std::string& defaultCharSet) {
  FbConnection conn(params);
  Status st;
  Guard([&] {
    Dpb dpb = NewDpb(st.get());
    dpb->insertString(st.get(), isc_dpb_user_name, conn.param("User_Name").c_str());
    dpb->insertString(st.get(), isc_dpb_password, conn.param("Password").c_str());
    const std::string pageSize = conn.param("PageSize");
    dpb->insertInt(st.get(), isc_dpb_page_size, pageSize.empty() ? 8192 : std::stoi(pageSize));
    dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
    dpb->insertInt(st.get(), isc_dpb_force_write, 0);
    if (!defaultCharSet.empty())
      dpb->insertString(st.get(), isc_dpb_set_db_charset, defaultCharSet.c_str());
    Provider prov = Dispatcher();
    IAttachment* att =
        prov->createDatabase(st.get(), ConnectTarget(conn).c_str(), dpb->getBufferLength(st.get()),
                             dpb->getBuffer(st.get()));
    try {
      att->detach(st.get());
    } catch (...) {
      att->release();
      throw;
    }
  });
}

void DropFirebirdDatabase(const std::vector<std::string>& params) {
  auto conn = std::make_unique<FbConnection>(params);
  Status st;
  Guard([&] {
    IAttachment* att = nullptr;
    {
      Dpb dpb = NewDpb(st.get());
      Provider prov = Dispatcher();
      try {
        dpb->insertString(st.get(), isc_dpb_user_name, conn->param("User_Name").c_str());
        dpb->insertString(st.get(), isc_dpb_password, conn->param("Password").c_str());
        att = prov->attachDatabase(st.get(), ConnectTarget(*conn).c_str(),
                                   dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
      } catch (const FbException& e) {
        // A database that is not there needs no dropping.
        const ISC_STATUS* errors = e.getStatus()->getErrors();
        if (errors[0] == isc_arg_gds && errors[1] == isc_io_error) return;
        throw;
      }
    }
    try {
      att->dropDatabase(st.get());
    } catch (...) {
      att->release();
      throw;
    }
  });
}

}  // namespace vyndb
