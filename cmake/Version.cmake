# Every executable carries the project's four-part version in an ELF note section
# ".note.vyn.version" (owner "VYN", type 1, four 16-bit numbers), which
# toolkit::FileVersion reads back from the file.
set(VYN_VERSION_SOURCE ${CMAKE_BINARY_DIR}/generated/version_note.c)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version_note.c.in ${VYN_VERSION_SOURCE} @ONLY)

function(vyn_embed_version target)
  target_sources(${target} PRIVATE ${VYN_VERSION_SOURCE})
endfunction()
