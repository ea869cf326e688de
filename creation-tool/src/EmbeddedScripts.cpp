/*
 * Finds a built-in script by a linear search that ignores case, returning a view over the first
 * matching script's bytes, or nullopt when none matches.
 */
#include "EmbeddedScripts.h"

#include "vyndb/Text.h"

namespace erstanlage {

std::optional<std::string_view> FindScript(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedScriptCount; ++i) {
    if (vyndb::EqualsNoCase(kEmbeddedScripts[i].name, name)) {
      return std::string_view(kEmbeddedScripts[i].data, kEmbeddedScripts[i].size);
    }
  }
  return std::nullopt;
}

}  // namespace erstanlage
