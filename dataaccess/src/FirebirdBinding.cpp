// Firebird driver: the parameter values of a run in the input message.
#include <algorithm>
#include <bit>
#include <cstring>

#include "FirebirdDriver.h"

namespace vyndb::firebird {

namespace {

// Length of a VARCHAR parameter: grown in powers of two so that the message layout rarely
// changes from row to row, but never beyond the VARCHAR limit unless the value itself is longer.
unsigned VaryingLength(unsigned capacity, unsigned needed) {
  constexpr unsigned kMaxVarchar = 32765;
  if (needed > kMaxVarchar) return needed;
  return std::min(capacity, kMaxVarchar);
}

}  // namespace

// The bytes of texts_[i] as a VARCHAR whose length grows in powers of two, so that the message
// layout rarely changes from row to row. For a large-object column the server turns a short
// value into the object itself, which saves the round trips of writing it; a longer one is
// written as a large object.
Slot FbQuery::bytesSlot(std::size_t i, bool toBlob, unsigned charset, int blobSubType) const {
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
  std::vector<Slot>& slots = nextSlots_;
  slots.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Param& p = params_[static_cast<std::size_t>(parsed_.placeholders[i])];
    const Slot& orig = inOrigSlots_[i];
    const bool toBlob = orig.type == SQL_BLOB;
    Slot& s = slots[i];
    const Value& v = p.value();
    if (IsNull(v)) {
      s = (i < inSlots_.size()) ? inSlots_[i] : orig;  // NULL fits every description
    } else if (std::holds_alternative<std::int64_t>(v)) {
      s = orig.type == SQL_BOOLEAN ? Slot{SQL_BOOLEAN, 0, 0, 1, 0} : Slot{SQL_INT64, 0, 0, 8, 0};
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
    Owned<IMetadataBuilder> b(inOrig_->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
      const Slot& s = slots[i];
      b->setType(st, i, s.type | 1u);
      b->setSubType(st, i, s.subType);
      b->setLength(st, i, s.length);
      b->setScale(st, i, s.scale);
      b->setCharSet(st, i, s.charset);
    }
    inMeta_.reset(b->getMetadata(st));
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
    const Slot& s = inSlots_[i];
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
        const ISC_QUAD id = writeBlob(tra, texts_[i]);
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

}  // namespace vyndb::firebird
