# The Debian package: `cmake --build build --target package` makes
# phrase_<version>_<arch>.deb. Its Depends are the packages of the linked
# libraries (dpkg-shlibdeps), the font and Qt's French texts the program loads at start.

# The copyright file in Debian's machine-readable format, licence text from LICENSE.
file(READ LICENSE license)
string(REGEX REPLACE "^.*\n\n(Permission )" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " PHRASE_LICENSE_TEXT "${license}")
configure_file(data/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Compressed as Debian wants it: at most, and with no name or time in the
# header, so the same text always gives the same bytes.
find_program(GZIP gzip REQUIRED)
function(phrase_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/gz/${destination}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory gz/${destination}
    COMMAND ${GZIP} -9n -c ${source} > ${gz}
    DEPENDS ${source} VERBATIM)
  string(MAKE_C_IDENTIFIER "gz_${destination}_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${gz})
  install(FILES ${gz} DESTINATION ${destination})
  set(gzipped ${gz} PARENT_SCOPE)
endfunction()

# The changelog, in the form of a native Debian package's.
phrase_install_gzipped(${PHRASE_CHANGELOG} ${CMAKE_INSTALL_DOCDIR})

# The manual page in English, and in French; each dated by the release.
foreach(page man/phrase.1 man/fr/phrase.1)
  configure_file(data/${page}.in ${page} @ONLY)
  string(REGEX REPLACE "^man/(.*)phrase.1$" "${CMAKE_INSTALL_MANDIR}/\\1man1" dir ${page})
  phrase_install_gzipped(${CMAKE_CURRENT_BINARY_DIR}/${page} ${dir})
  list(APPEND PHRASE_MAN_PAGES ${gzipped})
endforeach()

# The program loses the sections lintian flags when the install strips, as
# the package's does, the way dh_strip does it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/phrase\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME phrase)
set(CPACK_PACKAGE_VENDOR "The phrase developers")
set(CPACK_PACKAGE_CONTACT "The phrase developers <phrase@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw the grammatical structure of a French sentence")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Phrase lays out the grammatical structure of a French sentence as a diagram:
word boxes of eight kinds are typed onto a drawing surface, dragged into place
and joined by connector lines; a small dialog sets each word's gender, number,
person, tense, mood and degree. Its interface is in French.

Phrase dessine la structure grammaticale d'une phrase française : des cadres
de huit sortes se tapent sur la surface de dessin, se déplacent à la souris et
se relient par des traits ; une petite fenêtre donne à chaque mot son genre,
son nombre, sa personne, son temps, son mode et son degré.]])
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# Reproducible: the same source gives the same package whatever the folder,
# umask, time zone, locale or time of the build. Folders and the archive's
# members get fixed modes (files have them from the install rules), and every
# time stamp comes from SOURCE_DATE_EPOCH, which PackageTime.cmake sets when
# it is not given.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake)
set(CPACK_PHRASE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
