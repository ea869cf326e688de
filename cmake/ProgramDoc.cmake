# vyn_program_doc(<program> <source>): the program's usage text and its manual page, both
# rendered at build time from one documentation source (see RenderProgramDoc.cmake). The usage
# text is built into the program (toolkit::kProgramDoc); the page <program>.1 lands in
# <build>/man and is installed compressed.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(VYN_MAN_DIR ${CMAKE_BINARY_DIR}/man)

function(vyn_program_doc program source)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${program}_doc.cpp)
  set(page ${VYN_MAN_DIR}/${program}.1)
  set(renderer ${PROJECT_SOURCE_DIR}/cmake/RenderProgramDoc.cmake)
  add_custom_command(
    OUTPUT ${cpp} ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VYN_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${source}" "-DCPP_OUT=${cpp}" "-DMAN_OUT=${page}"
            "-DVERSION=${PROJECT_VERSION}" -P ${renderer}
    # Without name and time stamp, so that the package is the same on every build.
    COMMAND ${GZIP_EXECUTABLE} -9 -n -k -f ${page}
    DEPENDS ${source} ${renderer}
    COMMENT "Rendering usage text and manual page of ${program}"
    VERBATIM)
  target_sources(${program} PRIVATE ${cpp})
  install(FILES ${page}.gz DESTINATION usr/share/man/man1 COMPONENT ${VYN_COMPONENT_${program}})
endfunction()
