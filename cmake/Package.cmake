# The Debian package of the installed game (scripts/package runs cpack -G DEB). dpkg-shlibdeps turns the
# libraries the game links into the Debian runtime packages it depends on.
set(CPACK_PACKAGE_NAME bendrun)
set(CPACK_PACKAGE_VENDOR "The Bendrun developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bend the path and lead your crowd through the enemy lines")
set(CPACK_PACKAGE_DESCRIPTION "A casual 3D game: drag sideways to bend a running path, release, and a crowd
of units runs it into a line of enemies holding hands. Levels, coins, a multiplier bar and a strength shop
close the loop.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Bendrun developers <developers@bendrun.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
