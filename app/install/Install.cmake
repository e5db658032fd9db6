# The game as a desktop program: `cmake --install` places the executable in bin/, its data and font in
# share/bendrun/, a desktop entry, hicolor icons painted by the game's own art and AppStream metadata.
# The game finds share/bendrun from its own folder, so a build tree lays the same folder out beside app/
# with links to the source data: one lookup for a build and an installed game, and no source path in the
# executable.
include(GNUInstallDirs)
set(BENDRUN_APP_ID org.bendrun.Bendrun)
file(RELATIVE_PATH BENDRUN_SHARE_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_DATADIR}/bendrun")
target_compile_definitions(bendrun PRIVATE BENDRUN_SHARE_FROM_BIN="${BENDRUN_SHARE_FROM_BIN}")

set(build_share "${CMAKE_CURRENT_BINARY_DIR}/${BENDRUN_SHARE_FROM_BIN}")
file(MAKE_DIRECTORY "${build_share}/fonts")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/data" "${build_share}/data" SYMBOLIC)
get_filename_component(font_name "${BENDRUN_FONT_FILE}" NAME)
file(CREATE_LINK "${BENDRUN_FONT_FILE}" "${build_share}/fonts/${font_name}" SYMBOLIC)

install(TARGETS bendrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION ${CMAKE_INSTALL_DATADIR}/bendrun/data)
install(FILES "${BENDRUN_FONT_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/bendrun/fonts)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/bendrun/fonts
  RENAME COPYING)
install(FILES install/${BENDRUN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES install/${BENDRUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons at the hicolor sizes.
set(sizes 16 22 24 32 48 64 128 256 512)
bendrun_paint_icons(icons "${CMAKE_CURRENT_BINARY_DIR}/icons" ${sizes})
add_custom_target(bendrun_icon_files ALL DEPENDS ${icons})
foreach(size IN LISTS sizes)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BENDRUN_APP_ID}.png)
endforeach()
