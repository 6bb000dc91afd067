# The desktop integration: one application id names the desktop entry, the
# icon and the AppStream metainfo. The icon is drawn once as SVG; its PNGs are
# rendered from it here and also built into the program, so the windows show
# it from the build tree as well.
set(PHRASE_APP_ID org.phrase.Phrase)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/${PHRASE_APP_ID}.svg)
set(icon_pngs)
foreach(size 48 128)  # the sizes UseProgramIcon loads
  set(png icons/hicolor/${size}x${size}/apps/${PHRASE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the ${size} pixel icon")
  list(APPEND icon_pngs ${CMAKE_CURRENT_BINARY_DIR}/${png})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The first format of resources holds no time stamps, so the program does not
# change with the time the PNGs were rendered.
qt_add_resources(phrase_ui phrase_icons PREFIX / BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${icon_pngs}
  OPTIONS --format-version 1)
target_compile_definitions(phrase_ui PRIVATE PHRASE_APP_ID="${PHRASE_APP_ID}")

configure_file(data/${PHRASE_APP_ID}.metainfo.xml.in ${PHRASE_APP_ID}.metainfo.xml @ONLY)

install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/${PHRASE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PHRASE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
