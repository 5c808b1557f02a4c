# `cmake --install`: the binary, the game data under share/steel-patrol (where the installed
# binary looks for it), the desktop entry, the icons, the AppStream metainfo and the manual
# page made from --help. `make package` turns the same into a .deb (cmake/Package.cmake).
include(GNUInstallDirs)

set(SP_APP_ID org.steelpatrol.SteelPatrol)
# The date of the release that PROJECT_VERSION names, for the metainfo and (as seconds since
# 1970, the form help2man reads) the manual page.
set(SP_RELEASE_DATE 2027-01-03)
set(SP_RELEASE_EPOCH 1798934400)
set(SP_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS steel-patrol RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SP_SOURCE_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/steel-patrol)
install(FILES ${SP_PACKAGING_DIR}/${SP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${SP_PACKAGING_DIR}/${SP_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${SP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 128 256)
  install(FILES ${SP_PACKAGING_DIR}/icons/${size}x${size}/steel-patrol.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page is written from --help and --version at every build of the binary, so the
# two never part.
find_program(SP_HELP2MAN help2man REQUIRED)
set(SP_MANPAGE ${CMAKE_BINARY_DIR}/steel-patrol.6)
add_custom_command(OUTPUT ${SP_MANPAGE} ${SP_MANPAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SP_RELEASE_EPOCH}
          ${SP_HELP2MAN} --no-info --section=6 --source="Steel Patrol ${PROJECT_VERSION}"
          --name="a police car that turns into a robot, cleaning up the city"
          --include=${SP_PACKAGING_DIR}/steel-patrol.h2m --output=${SP_MANPAGE}
          $<TARGET_FILE:steel-patrol>
  COMMAND gzip -n -9 -f -k ${SP_MANPAGE}
  DEPENDS steel-patrol ${SP_PACKAGING_DIR}/steel-patrol.h2m
  COMMENT "Writing the manual page from steel-patrol --help")
add_custom_target(manpage ALL DEPENDS ${SP_MANPAGE}.gz)
install(FILES ${SP_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
