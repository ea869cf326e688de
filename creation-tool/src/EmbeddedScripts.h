#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The SQL scripts built into the program at build time.
namespace erstanlage {

struct EmbeddedScript {
  const char* name;  // base name of the script file, e.g. "DDL"
  const char* data;
  std::size_t size;
};

extern const EmbeddedScript kEmbeddedScripts[];
extern const std::size_t kEmbeddedScriptCount;

// The script of that name, compared without regard to case ("DDL", "Trigger", "default").
std::optional<std::string_view> FindScript(std::string_view name);

}  // namespace erstanlage
