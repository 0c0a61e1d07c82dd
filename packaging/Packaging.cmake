# The manual page, copyright and changelog that a Debian system expects beside the program,
# and the .deb that CPack builds from the whole install (scripts/package.sh). The package's
# summary, description, homepage and licence come from the metainfo, so a software centre and
# apt describe the program in the same words.

set(PELKO_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/assets/io.github.pelko.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PELKO_METAINFO})
file(READ ${PELKO_METAINFO} _metainfo)

# The first match of REGEX in the metainfo, or a configure error naming WHAT.
function(pelko_metainfo out what regex)
  if(NOT _metainfo MATCHES "${regex}")
    message(FATAL_ERROR "${PELKO_METAINFO} has no ${what}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# TEXT with its white space collapsed, wrapped into lines of at most WIDTH characters; its
# semicolons are written %semicolon%, as a list would split at them.
function(pelko_wrap out text width)
  string(REGEX REPLACE "[ \t\r\n]+" ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(REPLACE "%semicolon%" ";" probe "${line} ${word}")
    string(LENGTH "${probe}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND result "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND result "${line}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

pelko_metainfo(PELKO_SUMMARY "summary" "<summary>([^<]*)</summary>")
pelko_metainfo(PELKO_HOMEPAGE "homepage" "<url type=\"homepage\">([^<]*)</url>")
pelko_metainfo(PELKO_RELEASE_DATE "release ${PROJECT_VERSION}"
  "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
pelko_metainfo(_description "description" "<description>(.*)</description>")
string(REPLACE ";" "%semicolon%" _description "${_description}")
string(REGEX MATCHALL "<p>[^<]*</p>" _paragraphs "${_description}")
# CPack indents the lines and marks the empty ones between the paragraphs as Debian wants.
set(PELKO_DESCRIPTION "")
foreach(paragraph IN LISTS _paragraphs)
  string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
  string(STRIP "${paragraph}" paragraph)
  pelko_wrap(paragraph "${paragraph}" 72)
  if(PELKO_DESCRIPTION)
    string(APPEND PELKO_DESCRIPTION "\n\n")
  endif()
  string(APPEND PELKO_DESCRIPTION "${paragraph}")
endforeach()
string(REPLACE "%semicolon%" ";" PELKO_DESCRIPTION "${PELKO_DESCRIPTION}")

if(UNIX AND NOT APPLE)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  # Debian keeps manual pages and changelogs compressed, without the name and time stamp of
  # the original in the header (-n), as lintian checks.
  set(_man ${CMAKE_CURRENT_BINARY_DIR}/pelko.6)
  configure_file(packaging/pelko.6.in ${_man} @ONLY)
  set(_changelog ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
  add_custom_command(
    OUTPUT pelko.6.gz changelog.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${_man} > pelko.6.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${_changelog} > changelog.gz
    DEPENDS ${_man} ${_changelog}
    COMMENT "Compressing the manual page and the changelog")
  add_custom_target(pelko_docs DEPENDS pelko.6.gz changelog.gz)
  # Whatever installs the program builds these too.
  add_dependencies(pelko pelko_docs)

  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelko.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelko)
set(CPACK_PACKAGE_VENDOR "Pelko developers")
set(CPACK_PACKAGE_CONTACT "Pelko developers <pelko@pelko.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PELKO_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PELKO_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PELKO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary's libraries do not pull in: the faces the fixed layouts are measured in, and
# the SVG module, which also carries the icon engine. (The X platform plugin comes with
# libqt6gui6.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
