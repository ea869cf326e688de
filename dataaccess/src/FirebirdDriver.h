// Firebird driver over the OO API of libfbclient: what its units share. Not part of the public
// interface.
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
#pragma once

#include <firebird/Interface.h>
#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Internal.h"
#include "vyndb/Connection.h"

namespace vyndb::firebird {

using namespace Firebird;
using detail::ByteCharset;

IMaster* Master();
IUtil* Util();

// The error of a status vector: its formatted text, the first status code, and whether any
// of its codes tells of a lost connection.
FirebirdError ErrorOf(IStatus* status);

// Runs f and turns Firebird's exceptions into FirebirdError with the formatted status vector.
template <class F>
auto Guard(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const FbException& e) {
    throw ErrorOf(e.getStatus());
  }
}

// Holds one reference to an interface of the client library (attachment, transaction,
// statement, result set, message metadata, blob, ...) and gives it back with release() when it
// goes. The calls that end an object on the server (commit, rollback, free, close, detach, drop)
// give the reference back themselves when they succeed: end() runs such a call and then forgets
// the pointer; when the call fails the owner keeps the reference and releases it in the end.
template <class T>
class Owned {
 public:
  Owned() = default;
  explicit Owned(T* object) : object_(object) {}
  ~Owned() { reset(); }
  Owned(Owned&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) reset(std::exchange(other.object_, nullptr));
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void reset(T* object = nullptr) noexcept {
    if (object_) object_->release();
    object_ = object;
  }
  template <class Call>
  void end(Call&& call) {
    call(object_);
    object_ = nullptr;
  }
  // Like end(), but a failing call only releases the reference.
  template <class Call>
  void endQuietly(Call&& call) noexcept {
    if (!object_) return;
    try {
      end(std::forward<Call>(call));
    } catch (...) {
      reset();
    }
  }

 private:
  T* object_ = nullptr;
};

// Owners for the objects that are given back with dispose() instead.
struct Dispose {
  template <class T>
  void operator()(T* object) const {
    object->dispose();
  }
};
using Dpb = std::unique_ptr<IXpbBuilder, Dispose>;

// A status object of our own, disposed of with the wrapper.
class Status {
 public:
  Status() : status_(Master()->getStatus()), wrapper_(status_.get()) {}
  ThrowStatusWrapper* operator->() { return &wrapper_; }
  ThrowStatusWrapper* get() { return &wrapper_; }

 private:
  std::unique_ptr<IStatus, Dispose> status_;
  ThrowStatusWrapper wrapper_;
};

Dpb NewDpb(ThrowStatusWrapper* st);
Owned<IProvider> Dispatcher();

// The address the client library attaches to: "inet://host:port/database"; raises for a
// Server that is no host name or address and for a port outside 1 to 65535.
std::string ConnectTarget(const Connection& c);

constexpr unsigned kCsNone = 0, kCsOctets = 1, kCsWin1252 = 53;

// How the text of one character set id is converted to and from UTF-8. Text without a character
// set (NONE) is taken as UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
enum class TextConv { Raw, Latin1, Cp1252, Octets, Guess };

// Aborts the client side of an attachment when one call into the client library takes longer
// than the limit, so that a frozen server cannot keep the program waiting for ever.
class CallWatchdog {
 public:
  // Holds a reference of its own, so that the attachment outlives a late abort.
  CallWatchdog(IAttachment* attachment, std::chrono::seconds limit);
  ~CallWatchdog();
  CallWatchdog(const CallWatchdog&) = delete;
  CallWatchdog& operator=(const CallWatchdog&) = delete;

  // Called around every fetch: the watchdog is woken only when it sleeps without a deadline, so
  // a stream of calls costs no thread switch per call.
  void Begin() {
    std::lock_guard lock(mutex_);
    if (depth_++ == 0) since_ = std::chrono::steady_clock::now();
    if (idle_) {
      idle_ = false;
      wake_.notify_one();
    }
  }
  void End() {
    std::lock_guard lock(mutex_);
    --depth_;
  }

 private:
  void Watch();

  Owned<IAttachment> attachment_;
  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int depth_ = 0;
  // The watchdog waits without a deadline: no call ran when it last looked.
  bool idle_ = false;
  std::chrono::steady_clock::time_point since_{};
  bool aborted_ = false;
  bool stop_ = false;
  std::thread thread_;
};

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
  bool connected() const override { return static_cast<bool>(att_); }
  void execSQL(const std::string& sql) override;
  std::unique_ptr<Query> createQuery(const std::string& sql) override;
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override { rollback(explicit_); }

  // Used by the queries of this connection.
  IAttachment* attachment() {
    if (!att_) throw DatabaseError("Keine Verbindung zur Firebird-Datenbank");
    return att_.get();
  }
  ThrowStatusWrapper* st() { return status_.get(); }
  Owned<ITransaction> startTransaction(bool readOnly);
  void commit(Owned<ITransaction>& tra);
  void rollback(Owned<ITransaction>& tra) noexcept;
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
  // A name from a result's description (it comes in the connection's character set) as UTF-8.
  std::string nameText(std::string name) const;
  void forget(detail::DriverQuery<FbConnection>* q) { queries_.forget(q); }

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
  Owned<IAttachment> att_;
  Owned<ITransaction> explicit_;
  std::unique_ptr<CallWatchdog> watchdog_;
  unsigned charset_ = kCsNone;
  std::map<unsigned, unsigned> bytesPerChar_;
  std::map<unsigned, std::string> charsetNames_;
  detail::QueryRegistry<detail::DriverQuery<FbConnection>> queries_;
};

template <class Run>
void FbConnection::write(Run&& run) {
  if (explicit_) {
    run(explicit_.get());
    return;
  }
  Owned<ITransaction> tra = startTransaction(false);
  try {
    run(tra.get());
  } catch (...) {
    rollback(tra);
    throw;
  }
  commit(tra);
}

// How one value lies in a message: SQL type (without the nullable bit), sub type, scale, length
// in bytes and character set.
struct Slot {
  unsigned type = 0;
  int subType = 0;
  int scale = 0;
  unsigned length = 0;
  unsigned charset = 0;
  bool operator==(const Slot&) const = default;
};

// A column of the row message: its slot and where its value and its null flag are.
struct OutColumn : Slot {
  unsigned offset = 0;
  unsigned nullOffset = 0;
};

class FbQuery final : public detail::DriverQuery<FbConnection> {
 public:
  FbQuery(FbConnection* conn, const std::string& sql)
      : DriverQuery(conn, sql, detail::SqlDialect::Firebird) {}
  ~FbQuery() override { leaveConnection(); }

  void open() override;
  void next() override;
  void close() override;
  void execute() override;
  void release() noexcept override;

 private:
  void prepare();
  Owned<IStatement> prepareEncoded(const std::string& text);
  void describeOutput(bool withFields);
  void inlineShortBlobs(const std::string& text);
  unsigned storedCharset(unsigned column);
  Slot bytesSlot(std::size_t i, bool toBlob, unsigned charset, int blobSubType) const;
  void bind(ITransaction* tra);
  void fetch();
  void decodeRow();
  std::string readBlob(const ISC_QUAD& id);
  ISC_QUAD writeBlob(ITransaction* tra, const std::string& bytes);
  // Commits the cursor's transaction once the result is read or closed.
  void finishCursor();
  // After a failure: releases the result set and rolls its transaction back.
  void abandonCursor() noexcept;

  // Declared so that they go in the order the server needs: result set, statement, message
  // descriptions, transaction.
  Owned<ITransaction> tra_;
  Owned<IMessageMetadata> inOrig_;
  Owned<IMessageMetadata> inMeta_;
  Owned<IMessageMetadata> outMeta_;
  Owned<IStatement> stmt_;
  Owned<IResultSet> rs_;
  unsigned stmtType_ = 0;
  std::vector<Slot> inOrigSlots_, inSlots_, nextSlots_;
  std::vector<unsigned> inOffsets_, inNullOffsets_;
  std::vector<unsigned char> inBuf_, outBuf_;
  std::vector<OutColumn> outCols_;
  std::vector<int> inlineCol_;      // per field: the column with its BLOB inline, or -1
  std::vector<std::string> texts_;  // converted text per placeholder, reused from row to row
  unsigned inlineBlobLimit_ = 0;    // longest large-object value sent inside the message
  bool singleRow_ = false;
};

}  // namespace vyndb::firebird
