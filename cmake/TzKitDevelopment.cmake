# What programs outside this tree build against, installed with the headers (component dev):
# the CMake package TzKit and the pkg-config files tzkit-<layer>.pc and tzkit.pc. Both are
# relocatable, so a staged install (DESTDIR) is found where it lies.
include(CMakePackageConfigHelpers)

set(TZ_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/TzKit)
set(TZ_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(TZ_QT_VERSION 6.4)

set(TZ_LAYER_DESCRIPTION_core "object model, property lists and core values")
set(TZ_LAYER_DESCRIPTION_text "string, collection and date additions")
set(TZ_LAYER_DESCRIPTION_data "hexadecimal and Base64 codecs, digests and encryption")
set(TZ_LAYER_DESCRIPTION_system "notifications, user defaults, child processes and logging")
set(TZ_LAYER_DESCRIPTION_files "file references, forks, companion files, bundles and standard folders")
set(TZ_LAYER_DESCRIPTION_probes "system probes: idle time, keyboard state, network and user (X11, D-Bus)")
set(TZ_LAYER_DESCRIPTION_graphics "images, styled text and screens")
set(TZ_LAYER_DESCRIPTION_widgets "check-box cells, window placement, menus and alerts")

# A layer's public links as pkg-config modules (<modules_var>) and Qt components (<qt_var>). Any
# other public link fails here, not in a user's build.
function(tz_layer_public_links layer modules_var qt_var)
  get_target_property(links tzkit-${layer} INTERFACE_LINK_LIBRARIES)
  set(modules "")
  set(qt "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<LINK_ONLY:")
      continue()
    elseif(link MATCHES "^tzkit-")
      list(APPEND modules ${link})
    elseif(link MATCHES "^Qt6::(.+)$")
      list(APPEND modules Qt6${CMAKE_MATCH_1})
      list(APPEND qt ${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "tzkit-${layer} links ${link} publicly; its users would need it")
    endif()
  endforeach()
  set(${modules_var} "${modules}" PARENT_SCOPE)
  set(${qt_var} "${qt}" PARENT_SCOPE)
endfunction()

# The pkg-config files.
file(RELATIVE_PATH TZ_PC_TO_PREFIX /${TZ_PKGCONFIG_DIR} /)
string(REGEX REPLACE "/$" "" TZ_PC_TO_PREFIX "${TZ_PC_TO_PREFIX}")
get_property(tz_layers GLOBAL PROPERTY TZ_LAYERS)
set(TZ_QT_COMPONENTS "")
set(TZ_LAYER_NAMES "")
foreach(layer IN LISTS tz_layers)
  tz_layer_public_links(${layer} modules qt)
  list(APPEND TZ_QT_COMPONENTS ${qt})
  get_target_property(export_name tzkit-${layer} EXPORT_NAME)
  list(APPEND TZ_LAYER_NAMES ${export_name})
  set(TZ_PC_NAME tzkit-${layer})
  set(TZ_PC_DESCRIPTION "tzkit ${TZ_LAYER_DESCRIPTION_${layer}}")
  string(REPLACE ";" " " TZ_PC_REQUIRES "${modules}")
  set(TZ_PC_LIBS "-L\${libdir} -ltzkit-${layer}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/tzkit.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/tzkit-${layer}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/tzkit-${layer}.pc DESTINATION ${TZ_PKGCONFIG_DIR} COMPONENT dev)
endforeach()
set(TZ_PC_NAME tzkit)
set(TZ_PC_DESCRIPTION "tzkit, every layer: the utility library of Burner Catalogue")
list(TRANSFORM tz_layers PREPEND tzkit- OUTPUT_VARIABLE TZ_PC_REQUIRES)
string(REPLACE ";" " " TZ_PC_REQUIRES "${TZ_PC_REQUIRES}")
set(TZ_PC_LIBS "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tzkit.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/tzkit.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/tzkit.pc DESTINATION ${TZ_PKGCONFIG_DIR} COMPONENT dev)

# The CMake package.
list(REMOVE_DUPLICATES TZ_QT_COMPONENTS)
string(REPLACE ";" " " TZ_QT_COMPONENTS "${TZ_QT_COMPONENTS}")
string(REPLACE ";" " " TZ_LAYER_NAMES "${TZ_LAYER_NAMES}")
install(EXPORT TzKitTargets NAMESPACE TzKit:: DESTINATION ${TZ_CMAKE_PACKAGE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TzKitConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/TzKitConfig.cmake
  INSTALL_DESTINATION ${TZ_CMAKE_PACKAGE_DIR}
  NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/TzKitConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/TzKitConfig.cmake ${PROJECT_BINARY_DIR}/cmake/TzKitConfigVersion.cmake
  DESTINATION ${TZ_CMAKE_PACKAGE_DIR} COMPONENT dev)
