# The Debian package (Linux) and the zip (Windows), both from the install rules.
set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VENDOR "The Kelmora developers")
set(CPACK_PACKAGE_CONTACT "${KEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive a programmable robot brick from a window of buttons")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kelmora-${PROJECT_VERSION}-win32)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The dependencies come from the binary: dpkg-shlibdeps names the package of every shared
  # library it links, at the version the build saw.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's own texts (standard buttons, file dialogs) in the user's language; English without it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # The extended description: CPack puts the summary above it and indents it as Debian wants.
  set(CPACK_PACKAGE_DESCRIPTION
      "Kelmora drives a programmable robot brick through a brick control hosted on
its window. Each button sends a fixed sequence of operations to the brick:
check the link, download one of four example programs, start a task, and
watch the three sensors.

It brings its own simulated brick, so the examples really run without
hardware.")
endif()

include(CPack)
