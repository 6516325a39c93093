# The Debian packages (`make package`, or `cpack -G DEB` in the build folder), one per install
# component: the libraries (runtime), what building against them needs (dev) and the program.
#
# The eight libraries share one SOVERSION and are released together, so they ship in one runtime
# package named after the library and that SOVERSION, libtzkit0, as libgtk-3-0 ships libgtk-3.so.0
# and libgdk-3.so.0; a new SOVERSION renames it. Dependencies on system libraries come from
# dpkg-shlibdeps, so they name the packages of the system the packages are built on.
set(TZ_DEB_RUNTIME libtzkit${PROJECT_VERSION_MAJOR})
set(TZ_DEB_DEV libtzkit-dev)
set(TZ_DEB_PROGRAM burner-catalogue)
set(TZ_MAINTAINER "The Burner Catalogue developers <burnercatalogue@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian packages: name <address>")

# Every package carries the licence as its copyright file and the release history as its
# changelog; the history's latest entry must be this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/changelog TZ_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TZ_CHANGELOG_TOP MATCHES "^burner-catalogue \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/changelog: the latest entry is not version ${PROJECT_VERSION}: ${TZ_CHANGELOG_TOP}")
endif()
set(TZ_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TZ_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/cmake/changelog > ${TZ_CHANGELOG_GZ}
  DEPENDS cmake/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${TZ_CHANGELOG_GZ})
foreach(component IN ITEMS runtime dev program)
  string(TOUPPER ${component} COMPONENT)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${TZ_DEB_${COMPONENT}})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc} RENAME copyright COMPONENT ${component})
  install(FILES ${TZ_CHANGELOG_GZ} DESTINATION ${doc} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME burner-catalogue)
set(CPACK_PACKAGE_VENDOR "The Burner Catalogue developers")
set(CPACK_PACKAGE_CONTACT "${TZ_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY burner-catalogue)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's libraries are not installed on the build system: dpkg-shlibdeps finds them in the
# build folder, and the program names their package itself (Depends below).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev program)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_PROGRAM_DEPENDS runtime)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${TZ_DEB_RUNTIME})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shlibs file names libtzkit0 for each library (only that package holds libraries). The ABI
# check keeps a release's interface within its SOVERSION, so any later version will do.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# dpkg refreshes the loader's cache once after installing or removing libraries.
file(WRITE ${PROJECT_BINARY_DIR}/deb/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/deb/triggers)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "utility library of Burner Catalogue
tzkit is a Qt 6 utility library in layers, each a shared library that
links only the layers below it: core values and property lists; string,
collection and date additions; codecs, digests and encryption; processes,
notifications and logging; files, forks and companion files; system
probes; images and styled text; widgets.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${TZ_DEB_DEV})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "utility library of Burner Catalogue (development files)
The headers of tzkit, the links to its libraries, the CMake package
(find_package(TzKit) with the targets TzKit::Core ... TzKit::Widgets and
TzKit::TzKit) and pkg-config files (tzkit-core ... tzkit-widgets, tzkit).")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${TZ_DEB_PROGRAM})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "fonts-dejavu-core, libqt6svg6, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "show attached disc recorders and supported drive models
Burner Catalogue lists the optical disc recorders attached to the computer
and the drive models named in a device-support profile, shows a drive's
information and live status, ejects the medium or closes the tray, saves
and prints what it shows, and follows drives as they come and go.")
include(CPack)
