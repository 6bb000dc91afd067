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
include(CPack)
