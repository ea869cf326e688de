// Splits arbitrary text as a script and checks properties every split must have.
#include <string_view>

#include "ScriptRunner.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  const char* begin = script.data();
  const char* end = begin + script.size();
  const char* previousEnd = begin;
  erstanlage::SplitScript(script, [&](std::string_view statement) {
    // Each statement is a non-empty, trimmed piece of the script, in script order.
    if (statement.empty() || IsSpace(statement.front()) || IsSpace(statement.back()))
      __builtin_trap();
    if (statement.data() < previousEnd || statement.data() + statement.size() > end)
      __builtin_trap();
    previousEnd = statement.data() + statement.size();
  });
  return 0;
}
