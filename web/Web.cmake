# The program built for a web browser (Qt for WebAssembly): the faces the layouts need, which
# the browser does not lend a page, and the link. scripts/web/build.sh turns the result into
# the site.

# Liberation's faces stand in for the layouts' own (platform/fonts.h); the web platform has only
# the faces compiled into the program. These are the cuts the windows use.
set(PELKO_WEB_FONT_DIR /usr/share/fonts/truetype/liberation2
    CACHE PATH "Folder of the Liberation TTF files the web build carries")
set(PELKO_WEB_FONTS LiberationSans-Regular.ttf LiberationSans-Bold.ttf
    LiberationSerif-Regular.ttf LiberationSerif-Bold.ttf LiberationSerif-Italic.ttf)
list(TRANSFORM PELKO_WEB_FONTS PREPEND ${PELKO_WEB_FONT_DIR}/ OUTPUT_VARIABLE _font_files)
foreach(_font IN LISTS _font_files)
  if(NOT EXISTS ${_font})
    message(FATAL_ERROR "${_font} is missing (Debian package fonts-liberation2)")
  endif()
endforeach()
qt_add_resources(pelko_core "webfonts" PREFIX "/fonts" BASE ${PELKO_WEB_FONT_DIR}
  FILES ${_font_files})

# The program ends a failed handler by an exception and catches it (platform/trap.h); Qt for
# the web is built without exception support and tells the link so, which the last setting
# overrides (a link-line item after Qt's own options).
target_compile_options(pelko_core PUBLIC -fexceptions)
target_link_options(pelko PRIVATE -fexceptions)
# For a browser only (no Node.js start-up code), and as small as the optimiser makes it.
target_link_libraries(pelko PRIVATE "-sDISABLE_EXCEPTION_CATCHING=0" "-sENVIRONMENT=web" -Oz)

# The page's live region stands in for the accessibility bridge the web platform lacks; it
# switches Qt's accessibility on through the platform's private interface (platform/browser).
target_link_libraries(pelko_core PRIVATE Qt6::GuiPrivate)

# The pictures and icons are drawn by the SVG renderer itself (platform/svgicon.h), so no image
# or icon plugin is linked in; the web platform is the only plugin.
qt_import_plugins(pelko EXCLUDE_BY_TYPE imageformats iconengines)
