# The manual page a Debian system expects beside the program, and what the Windows resources
# and the Debian package say of it: the summary and description of the metainfo, so that a
# software centre and apt describe the program in the same words (debian/control carries them
# as they stand; the package test compares). The Debian package itself is built by Debian's
# tools from debian/ (scripts/package.sh).

set(PELKO_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/assets/io.github.pelko.metainfo.xml.in)
set(PELKO_VENDOR "Pelko developers")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PELKO_METAINFO})
file(READ ${PELKO_METAINFO} _metainfo)

# The first match of REGEX in the metainfo, or a configure error naming WHAT.
function(pelko_metainfo out what regex)
  if(NOT _metainfo MATCHES "${regex}")
    message(FATAL_ERROR "${PELKO_METAINFO} has no ${what}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

pelko_metainfo(PELKO_SUMMARY "summary" "<summary>([^<]*)</summary>")
pelko_metainfo(PELKO_RELEASE_DATE "release ${PROJECT_VERSION}"
  "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
if(UNIX AND NOT APPLE)
  set(PELKO_MAN_SEE_ALSO ".\\\" No homepage to name.")
  if(PELKO_HOMEPAGE)
    set(PELKO_MAN_SEE_ALSO ".SH SEE ALSO\n.UR ${PELKO_HOMEPAGE}\n.UE")
  endif()
  # Installed as it stands; the Debian package's tools compress it (dh_compress).
  configure_file(packaging/pelko.6.in pelko.6 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelko.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

