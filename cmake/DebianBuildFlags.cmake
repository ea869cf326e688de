# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on: stack
# protector, format checks, _FORTIFY_SOURCE, read-only relocations and immediate binding. The
# optimisation and debug flags stay those of the build type (_FORTIFY_SOURCE needs optimisation,
# so a Debug build goes without), and the path mapping is left out: this is no package build
# directory, and the paths would keep worktrees from sharing a compiler cache.
option(VYN_DEBIAN_BUILD_FLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)"
       ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)

function(vyn_dpkg_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS}
            --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(VYN_DEBIAN_BUILD_FLAGS AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  # C and C++ get the same flags from dpkg-buildflags; CPPFLAGS hold _FORTIFY_SOURCE.
  vyn_dpkg_buildflags(CPPFLAGS cppflags)
  vyn_dpkg_buildflags(CXXFLAGS cxxflags)
  vyn_dpkg_buildflags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  message(STATUS "Debian build flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
