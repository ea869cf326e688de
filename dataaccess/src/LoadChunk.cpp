// The rows of one LOAD DATA in its escaped text form.
#include <string_view>

#include "vyndb/LocalLoad.h"

namespace vyndb {

namespace {

// The bytes that LOAD would read as the end of a field or row or as an escape; NUL goes
// escaped as well, so that the text never holds one.
constexpr bool IsSpecial(char c) {
  return c == '\\' || c == '\t' || c == '\n' || c == '\r' || c == '\0';
}

char EscapedForm(char c) {
  switch (c) {
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\0':
      return '0';
    default:
      return c;  // the backslash itself
  }
}

// Text is looked at byte by byte in one pass: most values hold no special byte at all.
void AppendEscaped(std::string& out, std::string_view bytes) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (!IsSpecial(bytes[at])) continue;
    out.append(bytes.substr(from, at - from));
    out += '\\';
    out += EscapedForm(bytes[at]);
    from = at + 1;
  }
  out.append(bytes.substr(from));
}

}  // namespace

void LoadChunk::add(const Value& value) {
  if (rowStarted_) text_ += '\t';
  rowStarted_ = true;
  if (IsNull(value)) {
    text_ += "\\N";
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    AppendEscaped(text_, *text);
  } else if (const auto* binary = std::get_if<Binary>(&value)) {
    AppendEscaped(text_, binary->bytes);
  } else {
    // Numbers, dates and times have no byte that needs escaping.
    text_ += ValueToText(value);
  }
}

void LoadChunk::endRow() {
  text_ += '\n';
  ++rows_;
  rowStarted_ = false;
}

void LoadChunk::clear() {
  text_.clear();
  rows_ = 0;
  rowStarted_ = false;
}

}  // namespace vyndb
