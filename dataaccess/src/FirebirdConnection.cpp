// Firebird driver: the attachment, its transactions and the watchdog of its calls.
#include <arpa/inet.h>

#include "FirebirdDriver.h"

namespace vyndb {

namespace firebird {

IMaster* Master() {
  static IMaster* const master = fb_get_master_interface();
  return master;
}

IUtil* Util() { return Master()->getUtilInterface(); }

namespace {

std::string FormatStatus(IStatus* status) {
  char buf[4096];
  Util()->formatStatus(buf, sizeof buf, status);
  std::string text(buf);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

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

}  // namespace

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

// A reference of its own to the object.
template <class T>
Owned<T> Share(T* object) {
  object->addRef();
  return Owned<T>(object);
}

CallWatchdog::CallWatchdog(IAttachment* attachment, std::chrono::seconds limit)
    : attachment_(Share(attachment)), limit_(limit), thread_([this] { Watch(); }) {}

CallWatchdog::~CallWatchdog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (depth_ == 0 || aborted_) {
      idle_ = true;
      wake_.wait(lock);
      continue;
    }
    // A call that began while the watchdog waited for an earlier deadline moved since_ on.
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

Dpb NewDpb(ThrowStatusWrapper* st) {
  return Dpb(Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0));
}
Owned<IProvider> Dispatcher() { return Owned<IProvider>(Master()->getDispatcher()); }

namespace {

bool IsHostName(std::string_view name) {
  if (name.empty() || name.size() > 253 || name.front() == '-' || name.front() == '.') return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// The host part of an inet:// address: an IPv4 address, an IPv6 address in brackets or a host
// name; nothing that the client library could read as part of a path.
std::string InetHost(std::string server) {
  if (server.empty()) return "127.0.0.1";
  if (server.size() > 2 && server.front() == '[' && server.back() == ']') {
    server = server.substr(1, server.size() - 2);
  }
  in_addr v4{};
  in6_addr v6{};
  if (::inet_pton(AF_INET, server.c_str(), &v4) == 1) return server;
  if (::inet_pton(AF_INET6, server.c_str(), &v6) == 1) return "[" + server + "]";
  if (IsHostName(server)) return server;
  throw FirebirdError("Ungültiger Firebird-Server '" + server +
                      "': erwartet wird ein Hostname oder eine IP-Adresse");
}

}  // namespace

// "inet://host:port/database": always through the server over TCP, which checks the login. The
// forms "host/port:database" and a bare path let the client open a file in-process when the
// host part is empty or looks like a path, without any password check and ignoring the port.
std::string ConnectTarget(const Connection& c) {
  const unsigned port = detail::ConnectionPort(c, 3050);
  return "inet://" + InetHost(c.param("Server")) + ":" + std::to_string(port) + "/" +
         c.param("Database");
}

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
    Owned<IProvider> prov = Dispatcher();
    att_.reset(prov->attachDatabase(st(), target.c_str(), dpb->getBufferLength(st()),
                                    dpb->getBuffer(st())));
  });
  watchdog_ = std::make_unique<CallWatchdog>(att_.get(), std::chrono::seconds(timeouts.read));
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
  queries_.detachAll();
  rollback(explicit_);
  if (!att_) return;
  Owned<IAttachment> att = std::move(att_);
  try {
    // Detaching waits for the server's answer too, so the watchdog stays on until it is done.
    Call([&] { att.end([&](IAttachment* a) { a->detach(st()); }); });
  } catch (const FirebirdError&) {
    att.reset();
    watchdog_.reset();
    throw;
  }
  watchdog_.reset();
}

Owned<ITransaction> FbConnection::startTransaction(bool readOnly) {
  const unsigned char tpb[] = {isc_tpb_version3,
                               static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write),
                               isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
  return Owned<ITransaction>(attachment()->startTransaction(st(), sizeof tpb, tpb));
}

void FbConnection::commit(Owned<ITransaction>& tra) {
  if (!tra) return;
  Owned<ITransaction> t = std::move(tra);
  try {
    t.end([&](ITransaction* x) { x->commit(st()); });
  } catch (...) {
    rollback(t);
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

void FbConnection::rollback(Owned<ITransaction>& tra) noexcept {
  Owned<ITransaction> t = std::move(tra);
  t.endQuietly([&](ITransaction* x) { x->rollback(st()); });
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

std::string FbConnection::nameText(std::string name) const {
  if (charset_ != kCsNone && conv(charset_) != TextConv::Raw)
    return detail::ToUtf8(name, ByteCharset::Latin1);
  return name;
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
  queries_.add(q.get());
  return q;
}

}  // namespace firebird

std::unique_ptr<Connection> CreateFirebirdConnection(std::vector<std::string> params) {
  return std::make_unique<firebird::FbConnection>(std::move(params));
}

}  // namespace vyndb
