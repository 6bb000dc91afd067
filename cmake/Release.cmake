# The release: its version is project(VERSION); its date and notes are the
# top entry of data/changelog, the package's changelog. A release adds its
# entry there and sets project(VERSION) to match.
set(PHRASE_CHANGELOG ${PROJECT_SOURCE_DIR}/data/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PHRASE_CHANGELOG})
file(STRINGS ${PHRASE_CHANGELOG} top LIMIT_COUNT 1)
if(NOT top MATCHES "^phrase \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog: the top entry is not version ${PROJECT_VERSION}: ${top}")
endif()

# The entry's last line, " -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000",
# gives PHRASE_RELEASE_DATE 2026-12-16.
file(STRINGS ${PHRASE_CHANGELOG} trailers REGEX "^ -- ")
list(GET trailers 0 trailer)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "data/changelog: no date on the top entry's last line: ${trailer}")
endif()
set(year ${CMAKE_MATCH_3})
math(EXPR day "${CMAKE_MATCH_1} + 100")  # two digits after the leading 1
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 101")
string(SUBSTRING ${day} 1 2 day)
string(SUBSTRING ${month} 1 2 month)
set(PHRASE_RELEASE_DATE ${year}-${month}-${day})
