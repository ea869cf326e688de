#include "EmbeddedScripts.h"

namespace erstanlage {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string_view> FindScript(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedScriptCount; ++i) {
    if (EqualsNoCase(kEmbeddedScripts[i].name, name)) {
      return std::string_view(kEmbeddedScripts[i].data, kEmbeddedScripts[i].size);
    }
  }
  return std::nullopt;
}

}  // namespace erstanlage
