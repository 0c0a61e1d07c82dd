# pelko.exe's icon, version information and manifest, from packaging/windows/pelko.rc.in,
# compiled by windres. The icon is rendered from assets/pelko.svg at build time.

enable_language(RC)
find_program(PELKO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PELKO_ICOTOOL icotool REQUIRED)

set(PELKO_ICO ${CMAKE_CURRENT_BINARY_DIR}/pelko.ico)
add_custom_command(
  OUTPUT ${PELKO_ICO}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/make-ico.sh
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/pelko.svg ${PELKO_ICO}
  DEPENDS assets/pelko.svg packaging/windows/make-ico.sh
  COMMENT "Rendering the program's icon")

file(STRINGS debian/copyright _copyright REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "Copyright \\\\251 " PELKO_COPYRIGHT "${_copyright}")
set(PELKO_PUBLISHER "${PELKO_VENDOR}")
set(PELKO_FILE_DESCRIPTION "Pelko! - ${PELKO_SUMMARY}")
set(PELKO_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/pelko.manifest)
configure_file(packaging/windows/pelko.manifest.in ${PELKO_MANIFEST} @ONLY)
set(_rc ${CMAKE_CURRENT_BINARY_DIR}/pelko.rc)
configure_file(packaging/windows/pelko.rc.in ${_rc} @ONLY)
set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS "${PELKO_ICO};${PELKO_MANIFEST}")
target_sources(pelko PRIVATE ${_rc})
