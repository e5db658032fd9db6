# The game as a web page in BENDRUN_WEB_OUTPUT: index.html and page.js (the page), index.js and
# index.wasm (the game) and index.data (the game data and the font, preloaded into the virtual file
# system at the paths the game reads); the web app manifest with its icons (icons/N.png, the favicon
# among them) and the service worker sw.js, which lists every file of the page by its content hash.
# The bendrun_page target makes all of it.
set(BENDRUN_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is written")
set_target_properties(bendrun PROPERTIES OUTPUT_NAME index SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY "${BENDRUN_WEB_OUTPUT}")
target_link_options(bendrun PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${BENDRUN_FONT_FILE}@${BENDRUN_FONT_FILE}")
# The packed data is made at link time, so a changed data file links again.
file(GLOB_RECURSE BENDRUN_WEB_DATA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET bendrun APPEND PROPERTY LINK_DEPENDS ${BENDRUN_WEB_DATA} ${BENDRUN_FONT_FILE})
configure_file(web/index.html "${BENDRUN_WEB_OUTPUT}/index.html" COPYONLY)
configure_file(web/page.js "${BENDRUN_WEB_OUTPUT}/page.js" COPYONLY)
configure_file(web/manifest.webmanifest "${BENDRUN_WEB_OUTPUT}/manifest.webmanifest" COPYONLY)
bendrun_paint_icons(BENDRUN_WEB_ICONS "${BENDRUN_WEB_OUTPUT}/icons" 32 192 512)
add_custom_command(OUTPUT "${BENDRUN_WEB_OUTPUT}/sw.js"
  COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/offline.mjs
    ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js "${BENDRUN_WEB_OUTPUT}"
  DEPENDS bendrun ${BENDRUN_WEB_ICONS} web/sw.js web/offline.mjs web/index.html web/page.js
    web/manifest.webmanifest
  COMMENT "Listing the page's files for the service worker")
add_custom_target(bendrun_page ALL DEPENDS "${BENDRUN_WEB_OUTPUT}/sw.js")
