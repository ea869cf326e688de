/*
 * Keeps a run's summary as ordered pairs of a key and a finished JSON value, and prints them as
 * one flat JSON object. Each setter turns its value into JSON text at once and hands it to Set,
 * which replaces the value of a key already present in place or appends a new pair, so a member
 * keeps the position of its first setting. Texts pass through JsonString, which walks them one
 * UTF-8 character at a time.
 */
#include "contract/RunSummary.h"

#include <cstdio>

namespace {

// The length of the valid UTF-8 character at text[at], or 0 when the byte starts none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // For E0 the second byte must lie in A0..BF and for ED in 80..9F; ED A0 80, a surrogate,
    // therefore fails at its second byte and gives 0.
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // A character cut off by the end of the text also gives 0; its lead byte is then replaced, and
  // each of its continuation bytes gives 0 on its own.
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) {
      json += "\\ufffd";
      ++at;
      continue;
    }
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      json += escape;
    } else {
      json.append(text.substr(at, length));
    }
    at += length;
  }
  return json + "\"";
}

}  // namespace

const char* RunName(TRunKind kind) {
  switch (kind) {
    case TRunKind::Check:
      return "check";
    case TRunKind::Proof:
      return "proof";
    case TRunKind::Copy:
      break;
  }
  return "copy";
}

void TRunSummary::Set(std::string_view key, std::string json) {
  for (auto& member : members_) {
    if (member.first == key) {
      member.second = std::move(json);
      return;
    }
  }
  members_.emplace_back(std::string(key), std::move(json));
}

void TRunSummary::SetNumber(std::string_view key, std::int64_t number) {
  Set(key, std::to_string(number));
}

void TRunSummary::SetFlag(std::string_view key, bool flag) { Set(key, flag ? "true" : "false"); }

void TRunSummary::SetText(std::string_view key, std::string_view text) {
  Set(key, JsonString(text));
}

void TRunSummary::SetTexts(std::string_view key, const std::vector<std::string>& texts) {
  std::string json = "[";
  // The separator test looks at what has been built so far: json has size 1 only while it holds
  // just the opening bracket.
  for (const std::string& text : texts) json += (json.size() > 1 ? "," : "") + JsonString(text);
  Set(key, json + "]");
}

std::string TRunSummary::Json() const {
  std::string json = "{";
  for (const auto& [key, value] : members_) {
    // Each member goes on its own line, indented by two spaces; an empty summary prints "{", a
    // line feed, "}" and a line feed.
    json += (json.size() > 1 ? ",\n  " : "\n  ") + JsonString(key) + ": " + value;
  }
  return json + "\n}\n";
}
