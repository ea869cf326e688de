# Writes a C++ source that holds the bytes of the given script files (cmake -P mode).
#   OUTPUT  the source to write
#   INPUTS  ";"-separated list of files; each is registered under its base name without extension
cmake_minimum_required(VERSION 3.25)

set(body "// Generated from the SQL scripts at build time; do not edit.\n")
string(APPEND body "#include \"EmbeddedScripts.h\"\n\nnamespace erstanlage {\nnamespace {\n")
set(entries "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME_WE)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  # 32 bytes per line, each byte as 0xNN.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" hex "${hex}")
  string(APPEND body "const unsigned char kData${index}[] = {\n${hex}0x00};\n")
  string(APPEND entries "    {\"${name}\", reinterpret_cast<const char*>(kData${index}), ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedScript kEmbeddedScripts[] = {\n${entries}};\n")
string(APPEND body "const std::size_t kEmbeddedScriptCount = ${index};\n\n}  // namespace erstanlage\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
