/*
 * Drives a Firebird database through its object interfaces. FbSession owns one attachment opened
 * with ISO8859_1 as the connection character set, and it runs each execute or query in a
 * transaction of its own; CreateFresh drops an existing database before creating a new one.
 * TableInserter prepares one INSERT for a table and keeps a transaction open across rows,
 * committing every batchSize rows. finish must follow the last add, since the destructor rolls
 * back whatever is still uncommitted. Each added value is also folded into a running checksum with
 * FNV-1a steps.
 */
#include "FbSession.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sourcegen {

using namespace Firebird;

namespace {

// Firebird's character set numbers for ISO8859_1 and OCTETS, used for text and binary values sent
// as VARCHAR.
constexpr unsigned kCharsetIso8859_1 = 21;
constexpr unsigned kCharsetOctets = 1;
// The largest piece written to a blob at once; a 70000-byte value goes in pieces of 32768, 32768
// and 4464 bytes.
constexpr unsigned kBlobSegment = 32768;

// Turns a Firebird error into a runtime_error that starts with the context; a formatted status
// longer than the 2048-byte buffer is cut.
std::runtime_error ToError(IUtil* util, const FbException& e, const std::string& context) {
  char buf[2048];
  util->formatStatus(buf, sizeof buf, e.getStatus());
  return std::runtime_error(context + ": " + buf);
}

// A Firebird connection string of the form server/port:database.
std::string Address(const ConnectInfo& info) {
  return info.server + "/" + std::to_string(info.port) + ":" + info.database;
}

// These connection parameters serve both attach and create: the user, the password and ISO8859_1
// as the client character set, so text crosses the connection at one byte per character. The
// caller disposes the builder.
IXpbBuilder* MakeDpb(ThrowStatusWrapper& st, IUtil* util, const ConnectInfo& info) {
  IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, info.user.c_str());
  dpb->insertString(&st, isc_dpb_password, info.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
  return dpb;
}

}  // namespace

// Detaches; when detaching throws, release still drops the reference, and nothing escapes the
// destructor.
FbSession::~FbSession() {
  if (att_) {
    ThrowStatusWrapper st(master_->getStatus());
    try {
      att_->detach(&st);
    } catch (const FbException&) {
      att_->release();
    }
    st.dispose();
  }
}

// Creation adds ISO8859_1 as the database's default character set, 16 KiB pages, SQL dialect 3 and
// forced writes off. On failure the half-built session is destroyed with no attachment, the
// builder and the provider are freed, and the error names the address.
std::unique_ptr<FbSession> FbSession::Open(const ConnectInfo& info, bool create) {
  std::unique_ptr<FbSession> s(new FbSession);
  s->master_ = fb_get_master_interface();
  s->util_ = s->master_->getUtilInterface();
  ThrowStatusWrapper st(s->master_->getStatus());
  IProvider* prov = s->master_->getDispatcher();
  IXpbBuilder* dpb = nullptr;
  try {
    dpb = MakeDpb(st, s->util_, info);
    if (create) {
      dpb->insertString(&st, isc_dpb_set_db_charset, "ISO8859_1");
      dpb->insertInt(&st, isc_dpb_page_size, 16384);
      dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
      dpb->insertInt(&st, isc_dpb_force_write, 0);
      s->att_ = prov->createDatabase(&st, Address(info).c_str(), dpb->getBufferLength(&st),
                                     dpb->getBuffer(&st));
    } else {
      s->att_ = prov->attachDatabase(&st, Address(info).c_str(), dpb->getBufferLength(&st),
                                     dpb->getBuffer(&st));
    }
  } catch (const FbException& e) {
    auto err = ToError(s->util_, e, (create ? "Anlegen von " : "Verbindung zu ") + Address(info));
    if (dpb) dpb->dispose();
    prov->release();
    st.dispose();
    throw err;
  }
  dpb->dispose();
  prov->release();
  st.dispose();
  return s;
}

std::unique_ptr<FbSession> FbSession::Attach(const ConnectInfo& info) { return Open(info, false); }

// Returns false when the attach fails, whatever the cause, and true once the database is dropped;
// a failure to drop is thrown.
bool FbSession::Drop(const ConnectInfo& info) {
  std::unique_ptr<FbSession> old;
  try {
    old = Attach(info);
  } catch (const std::runtime_error&) {
    return false;  // a missing file; any other failure shows again at the next step
  }
  ThrowStatusWrapper st(old->master_->getStatus());
  try {
    old->att_->dropDatabase(&st);
    // dropDatabase ends the attachment on success, so att_ is cleared to keep the destructor from
    // detaching it again.
    old->att_ = nullptr;
  } catch (const FbException& e) {
    auto err = ToError(old->util_, e, "Löschen von " + info.database);
    st.dispose();
    throw err;
  }
  st.dispose();
  return true;
}

std::unique_ptr<FbSession> FbSession::CreateFresh(const ConnectInfo& info) {
  // The result is not needed: in either case Open then creates the database, and creation fails
  // while an old file is still there.
  Drop(info);  // an existing database of that name is replaced
  return Open(info, true);
}

// Runs one statement in a transaction of its own and commits it. On failure the transaction is
// rolled back, or released when rollback fails too, and the error quotes the first 200 characters
// of the SQL.
void FbSession::execute(const std::string& sql) {
  ThrowStatusWrapper st(master_->getStatus());
  ITransaction* tra = nullptr;
  try {
    tra = att_->startTransaction(&st, 0, nullptr);
    att_->execute(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    tra->commit(&st);
    // A successful commit releases the transaction, so the pointer is cleared and the catch block
    // leaves it alone.
    tra = nullptr;
  } catch (const FbException& e) {
    auto err = ToError(util_, e, sql.substr(0, 200));
    if (tra) {
      try {
        tra->rollback(&st);
      } catch (const FbException&) {
        tra->release();
      }
    }
    st.dispose();
    throw err;
  }
  st.dispose();
}

// Returns every row of a query, with each column as text or as nullopt for NULL. The output
// message is rewritten so that every column arrives as VARCHAR(8000) in ISO8859_1 with scale 0,
// which makes the server convert numbers and dates to text.
std::vector<std::vector<std::optional<std::string>>> FbSession::query(const std::string& sql) {
  ThrowStatusWrapper st(master_->getStatus());
  ITransaction* tra = nullptr;
  IStatement* stmt = nullptr;
  IMessageMetadata* meta = nullptr;
  IResultSet* rs = nullptr;
  std::vector<std::vector<std::optional<std::string>>> rows;
  try {
    tra = att_->startTransaction(&st, 0, nullptr);
    stmt = att_->prepare(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6,
                         IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* described = stmt->getOutputMetadata(&st);
    unsigned n = described->getCount(&st);
    IMetadataBuilder* builder = described->getBuilder(&st);
    described->release();
    for (unsigned i = 0; i < n; ++i) {
      builder->setType(&st, i, SQL_VARYING);
      builder->setLength(&st, i, 8000);
      builder->setCharSet(&st, i, kCharsetIso8859_1);
      builder->setScale(&st, i, 0);
      builder->setSubType(&st, i, 0);
    }
    meta = builder->getMetadata(&st);
    builder->release();
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
      std::vector<std::optional<std::string>> row;
      for (unsigned i = 0; i < n; ++i) {
        // The null indicator is a short; a nonzero value means NULL.
        if (*reinterpret_cast<short*>(&buf[meta->getNullOffset(&st, i)])) {
          row.emplace_back(std::nullopt);
        } else {
          const unsigned char* p = &buf[meta->getOffset(&st, i)];
          // A VARYING field starts with a two-byte length, followed by that many bytes.
          unsigned short len;
          std::memcpy(&len, p, 2);
          row.emplace_back(std::string(reinterpret_cast<const char*>(p + 2), len));
        }
      }
      rows.push_back(std::move(row));
    }
    rs->close(&st);
    rs = nullptr;
    meta->release();
    meta = nullptr;
    stmt->free(&st);
    stmt = nullptr;
    tra->commit(&st);
  } catch (const FbException& e) {
    auto err = ToError(util_, e, sql.substr(0, 200));
    if (rs) rs->release();
    if (meta) meta->release();
    if (stmt) stmt->release();
    if (tra) tra->release();
    st.dispose();
    throw err;
  }
  st.dispose();
  return rows;
}

// ---------------------------------------------------------------------------------------------

struct TableInserter::Layout {
  // Field layout of one input message: per column the offset, null-indicator offset, type, length
  // and subtype, plus the buffer the message is built in.
  IMessageMetadata* meta = nullptr;
  std::vector<unsigned> offset, nullOffset, type, length, subType;
  std::vector<unsigned char> buffer;
  unsigned inlineLimit = 0;  // largest blob value that this layout carries as text
  ~Layout() {
    if (meta) meta->release();
  }
};

// Prepares INSERT INTO table (quoted columns) VALUES (?, …) in a transaction started here and
// reads the input message layout. When the table has blob columns, a second layout is built in
// which those columns are VARCHAR, for rows whose blob values are short enough.
TableInserter::TableInserter(FbSession& session, const Table& table, int batchSize)
    : session_(session), table_(table), batchSize_(batchSize) {
  std::string sql = "INSERT INTO " + table.name + " (";
  std::string marks;
  for (size_t i = 0; i < table.columns.size(); ++i) {
    sql += (i ? ", \"" : "\"") + table.columns[i].name + "\"";
    marks += i ? ", ?" : "?";
  }
  sql += ") VALUES (" + marks + ")";
  ThrowStatusWrapper st(session_.master()->getStatus());
  try {
    tra_ = session_.attachment()->startTransaction(&st, 0, nullptr);
    stmt_ = session_.attachment()->prepare(&st, tra_, 0, sql.c_str(), SQL_DIALECT_V6, 0);
    IMessageMetadata* meta = stmt_->getInputMetadata(&st);
    direct_.reset(new Layout);
    direct_->meta = meta;
    unsigned n = meta->getCount(&st);
    unsigned blobs = 0;
    for (unsigned i = 0; i < n; ++i) {
      direct_->offset.push_back(meta->getOffset(&st, i));
      direct_->nullOffset.push_back(meta->getNullOffset(&st, i));
      // Clearing the lowest bit drops Firebird's nullable flag from the type code, so the nullable
      // and plain variants compare equal.
      direct_->type.push_back(meta->getType(&st, i) & ~1u);
      direct_->length.push_back(meta->getLength(&st, i));
      direct_->subType.push_back(static_cast<unsigned>(meta->getSubType(&st, i)));
      if (direct_->type.back() == SQL_BLOB) ++blobs;
    }
    direct_->buffer.resize(meta->getMessageLength(&st));
    if (blobs) {
      // Blob values up to a few KiB travel inside the message as VARCHAR; the server turns
      // them into blobs. That saves three round trips per blob value.
      unsigned limit = std::min(16000u, 32000u / blobs);
      IMetadataBuilder* builder = meta->getBuilder(&st);
      for (unsigned i = 0; i < n; ++i) {
        if (direct_->type[i] != SQL_BLOB) continue;
        builder->setType(&st, i, SQL_VARYING);
        builder->setLength(&st, i, limit);
        // Text blobs (subtype 1) become ISO8859_1 text; every other subtype is sent as OCTETS so
        // its bytes pass unconverted.
        builder->setCharSet(&st, i, direct_->subType[i] == 1 ? kCharsetIso8859_1 : kCharsetOctets);
        builder->setSubType(&st, i, 0);
      }
      IMessageMetadata* inl = builder->getMetadata(&st);
      builder->release();
      inlined_.reset(new Layout);
      inlined_->meta = inl;
      for (unsigned i = 0; i < n; ++i) {
        inlined_->offset.push_back(inl->getOffset(&st, i));
        inlined_->nullOffset.push_back(inl->getNullOffset(&st, i));
        inlined_->type.push_back(inl->getType(&st, i) & ~1u);
        inlined_->length.push_back(inl->getLength(&st, i));
        // The subtype comes from the direct layout, since the rewritten metadata now describes
        // plain VARCHAR columns.
        inlined_->subType.push_back(direct_->subType[i]);
      }
      inlined_->buffer.resize(inl->getMessageLength(&st));
      inlined_->inlineLimit = limit;
    }
  } catch (const FbException& e) {
    auto err = ToError(session_.util(), e, sql.substr(0, 200));
    st.dispose();
    throw err;
  }
  st.dispose();
}

// Releases the statement and rolls back any open transaction, so rows added since the last commit
// are lost unless finish ran first; finish clears both pointers and leaves nothing to do here.
TableInserter::~TableInserter() {
  if (stmt_) stmt_->release();
  if (tra_) {
    ThrowStatusWrapper st(session_.master()->getStatus());
    try {
      tra_->rollback(&st);
    } catch (const FbException&) {
      tra_->release();
    }
    st.dispose();
  }
}

// Each byte is xored in and then multiplied by the 64-bit FNV prime. The alternative's index goes
// in first, so equal bytes of different types differ. Text and bytes end in a zero byte, so
// "ab","c" and "a","bc" hash differently. A NULL contributes only its index, and dates and times
// mix their fields as int arrays.
void HashValue(std::uint64_t& h, const Val& v) {
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ULL;
    }
  };
  unsigned char tag = static_cast<unsigned char>(v.index());
  mix(&tag, 1);
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          mix(x.data(), x.size());
          mix("\0", 1);
        } else if constexpr (std::is_same_v<T, Bytes>) {
          mix(x.data.data(), x.data.size());
          mix("\0", 1);
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
          mix(&x, sizeof x);
        } else if constexpr (std::is_same_v<T, DateVal>) {
          int a[3] = {x.year, x.month, x.day};
          mix(a, sizeof a);
        } else if constexpr (std::is_same_v<T, TimeVal>) {
          int a[3] = {x.hour, x.minute, x.second};
          mix(a, sizeof a);
        } else if constexpr (std::is_same_v<T, StampVal>) {
          int a[6] = {x.date.year, x.date.month,  x.date.day,
                      x.time.hour, x.time.minute, x.time.second};
          mix(a, sizeof a);
        }
      },
      v);
}

// Writes one row into a layout's reused buffer: a null indicator of -1 or 0 for each column, then,
// for the values present, the bytes the column's type needs. A NULL column keeps older value
// bytes, which its indicator tells the server to ignore.
void TableInserter::fill(Layout& layout, const std::vector<Val>& row) {
  ThrowStatusWrapper st(session_.master()->getStatus());
  IUtil* util = session_.util();
  unsigned char* buf = layout.buffer.data();
  for (size_t i = 0; i < row.size(); ++i) {
    const Val& v = row[i];
    short nullFlag = std::holds_alternative<std::monostate>(v) ? -1 : 0;
    std::memcpy(buf + layout.nullOffset[i], &nullFlag, sizeof nullFlag);
    if (nullFlag) continue;
    unsigned char* p = buf + layout.offset[i];
    const Column& col = table_.columns[i];
    auto bad = [&](const char* what) {
      return std::runtime_error("Tabelle " + table_.name + " Spalte " + col.name + ": " + what);
    };
    auto textOf = [&]() -> const std::string& {
      // Text or bytes are both accepted, so text columns take binary data and blob columns take
      // text.
      if (auto* s = std::get_if<std::string>(&v)) return *s;
      if (auto* b = std::get_if<Bytes>(&v)) return b->data;
      throw bad("Text erwartet");
    };
    auto intOf = [&]() -> std::int64_t {
      if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
      throw bad("Ganzzahl erwartet");
    };
    switch (layout.type[i]) {
      case SQL_VARYING: {
        const std::string& s = textOf();
        // Text longer than the declared length is refused here rather than cut.
        if (s.size() > layout.length[i]) throw bad("Wert zu lang");
        unsigned short len = static_cast<unsigned short>(s.size());
        std::memcpy(p, &len, 2);
        std::memcpy(p + 2, s.data(), s.size());
        break;
      }
      case SQL_TEXT: {
        const std::string& s = textOf();
        if (s.size() > layout.length[i]) throw bad("Wert zu lang");
        // CHAR has a fixed length: blanks fill what the value leaves free.
        std::memset(p, ' ', layout.length[i]);
        std::memcpy(p, s.data(), s.size());
        break;
      }
      case SQL_SHORT: {
        auto n = static_cast<std::int16_t>(intOf());
        std::memcpy(p, &n, sizeof n);
        break;
      }
      case SQL_LONG: {
        auto n = static_cast<std::int32_t>(intOf());
        std::memcpy(p, &n, sizeof n);
        break;
      }
      case SQL_INT64: {
        std::int64_t n = intOf();
        std::memcpy(p, &n, sizeof n);
        break;
      }
      case SQL_FLOAT: {
        auto* d = std::get_if<double>(&v);
        if (!d) throw bad("Gleitkommazahl erwartet");
        float f = static_cast<float>(*d);
        std::memcpy(p, &f, sizeof f);
        break;
      }
      case SQL_DOUBLE: {
        auto* d = std::get_if<double>(&v);
        if (!d) throw bad("Gleitkommazahl erwartet");
        std::memcpy(p, d, sizeof *d);
        break;
      }
      case SQL_TYPE_DATE: {
        auto* d = std::get_if<DateVal>(&v);
        if (!d) throw bad("Datum erwartet");
        ISC_DATE x = util->encodeDate(d->year, d->month, d->day);
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TYPE_TIME: {
        auto* t = std::get_if<TimeVal>(&v);
        if (!t) throw bad("Uhrzeit erwartet");
        // The fraction argument is 0, so times carry whole seconds only.
        ISC_TIME x = util->encodeTime(t->hour, t->minute, t->second, 0);
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TIMESTAMP: {
        auto* t = std::get_if<StampVal>(&v);
        if (!t) throw bad("Zeitstempel erwartet");
        ISC_TIMESTAMP x;
        x.timestamp_date = util->encodeDate(t->date.year, t->date.month, t->date.day);
        x.timestamp_time = util->encodeTime(t->time.hour, t->time.minute, t->time.second, 0);
        std::memcpy(p, &x, sizeof x);
        break;
      }
      // Only the direct layout has blob columns. Their content goes into a new blob in the
      // insert's transaction, and the message carries only the blob id. An empty value makes an
      // empty blob, since the loop does not run.
      case SQL_BLOB: {
        const std::string& s = textOf();
        ISC_QUAD id;
        try {
          IBlob* blob = session_.attachment()->createBlob(&st, tra_, &id, 0, nullptr);
          for (size_t pos = 0; pos < s.size(); pos += kBlobSegment) {
            unsigned n = static_cast<unsigned>(std::min<size_t>(kBlobSegment, s.size() - pos));
            blob->putSegment(&st, n, s.data() + pos);
          }
          blob->close(&st);
        } catch (const FbException& e) {
          auto err = ToError(util, e, "Blob in " + table_.name + "." + col.name);
          st.dispose();
          throw err;
        }
        std::memcpy(p, &id, sizeof id);
        break;
      }
      default:
        throw bad("Datentyp wird nicht unterstützt");
    }
  }
  st.dispose();
}

// The inlined layout is used only when every blob value fits its limit; NULLs and other types do
// not count against it. Every batchSize_ rows the transaction is committed and a new one started,
// so with batchSize 1 each row commits alone.
void TableInserter::add(const std::vector<Val>& row) {
  if (row.size() != table_.columns.size())
    throw std::runtime_error("Tabelle " + table_.name + ": falsche Spaltenzahl");
  for (const Val& v : row) HashValue(checksum_, v);

  Layout* layout = direct_.get();
  if (inlined_) {
    bool fits = true;
    for (size_t i = 0; i < row.size() && fits; ++i) {
      if (direct_->type[i] != SQL_BLOB) continue;
      if (auto* s = std::get_if<std::string>(&row[i]))
        fits = s->size() <= inlined_->inlineLimit;
      else if (auto* b = std::get_if<Bytes>(&row[i]))
        fits = b->data.size() <= inlined_->inlineLimit;
    }
    if (fits) layout = inlined_.get();
  }
  fill(*layout, row);

  ThrowStatusWrapper st(session_.master()->getStatus());
  try {
    stmt_->execute(&st, tra_, layout->meta, layout->buffer.data(), nullptr, nullptr);
    ++rows_;
    if (++pending_ >= batchSize_) {
      tra_->commit(&st);
      // Cleared between commit and restart so that, if starting the next transaction throws, the
      // destructor leaves the committed one alone.
      tra_ = nullptr;
      tra_ = session_.attachment()->startTransaction(&st, 0, nullptr);
      pending_ = 0;
    }
  } catch (const FbException& e) {
    // rows_ counts the rows executed so far, so rows_ + 1 is the 1-based number of the failing
    // row.
    auto err = ToError(session_.util(), e,
                       "Tabelle " + table_.name + " Zeile " + std::to_string(rows_ + 1));
    st.dispose();
    throw err;
  }
  st.dispose();
}

// Frees the statement and commits the last, partial batch; both pointers are cleared so the
// destructor neither releases nor rolls back afterwards.
void TableInserter::finish() {
  ThrowStatusWrapper st(session_.master()->getStatus());
  try {
    if (stmt_) {
      stmt_->free(&st);
      stmt_ = nullptr;
    }
    if (tra_) {
      tra_->commit(&st);
      tra_ = nullptr;
    }
  } catch (const FbException& e) {
    auto err = ToError(session_.util(), e, "Tabelle " + table_.name + " abschließen");
    st.dispose();
    throw err;
  }
  st.dispose();
}

}  // namespace sourcegen
