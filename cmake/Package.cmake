# `make package`: a .deb of what cmake/Install.cmake installs. Its dependencies are the Debian
# packages of the shared libraries the binary links, found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME steel-patrol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Steel Patrol")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "police car that turns into a robot and cleans up the city")
set(CPACK_PACKAGE_DESCRIPTION
    "A 3D action game: drive a police car through the city, transform it into a robot to \
fight, and in some levels fly or ride a bike. Between levels, shop in the garage, pick cars \
and robots on turntables and keep a saved career. Plays with keyboard, mouse or a game \
controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Steel Patrol team <team@steelpatrol.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The whole package, no component split; nothing else in the tree installs.
set(CPACK_STRIP_FILES ON)
include(CPack)
