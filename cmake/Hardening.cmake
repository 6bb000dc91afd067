# The program as a Debian package build makes it: hardened with the flags
# dpkg-buildflags gives (immediate binding included), position independent,
# and with no path of the source or build folder in what it compiles. Only
# the program's own targets take these flags: the tests and the benchmarks
# keep theirs, and the sanitizer build goes without.
include(CMakeDependentOption)
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

cmake_dependent_option(PHRASE_HARDEN "Build the program with Debian's hardening flags" ON
  "NOT PHRASE_SANITIZE" OFF)

# One variable of dpkg-buildflags as a list; a fixed copy of Debian's values
# where dpkg-dev is not installed. Optimisation, debug information and path
# mapping are left to the build type and to phrase_harden.
function(phrase_buildflags out name fallback)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  set(flags "${fallback}")
  if(DPKG_BUILDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${DPKG_BUILDFLAGS} --get ${name}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(PHRASE_HARDEN)
  phrase_buildflags(cppflags CPPFLAGS "-Wdate-time -D_FORTIFY_SOURCE=2")
  phrase_buildflags(cxxflags CXXFLAGS "-fstack-protector-strong -Wformat -Werror=format-security")
  phrase_buildflags(ldflags LDFLAGS "-Wl,-z,relro -Wl,-z,now")
  # Newer dpkg-buildflags give these two on amd64 as well.
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "PHRASE_CXX_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported} AND NOT flag IN_LIST cxxflags)
      list(APPEND cxxflags ${flag})
    endif()
  endforeach()
  # Fortified functions need optimisation; a Debug build would only warn.
  list(TRANSFORM cppflags REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
  set(PHRASE_HARDEN_COMPILE ${cppflags} ${cxxflags})
  set(PHRASE_HARDEN_LINK ${ldflags})
  check_pie_supported()
endif()

# Hardens the given targets and maps the source and build folders to fixed
# names, so the compiled program is the same whatever folder it is built in
# (the last matching map applies: the build folder may sit in the source).
# moc's output includes its header by include path, not by a path from the
# build folder to the source.
function(phrase_harden)
  if(NOT PHRASE_HARDEN)
    return()
  endif()
  foreach(target ${ARGN})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC_PATH_PREFIX ON)
    target_compile_options(${target} PRIVATE ${PHRASE_HARDEN_COMPILE}
      -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
    target_link_options(${target} PRIVATE ${PHRASE_HARDEN_LINK})
  endforeach()
endfunction()
