# The library's layers. Each is a shared library tzkit-<layer> (TzKit::<Layer>) that links only the
# layers below it; its folders add their files with tz_layer_sources().
include(GenerateExportHeader)

set(TZ_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# tz_add_layer(<layer> [DEPENDS <lower layers>]): the library, its export header
# <tzkit/tzkit_<layer>_export.h> with TZKIT_<LAYER>_EXPORT, hidden visibility for the rest.
function(tz_add_layer layer)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(target tzkit-${layer})
  string(SUBSTRING ${layer} 0 1 first)
  string(SUBSTRING ${layer} 1 -1 rest)
  string(TOUPPER ${first} first)
  add_library(${target} SHARED)
  add_library(TzKit::${first}${rest} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${first}${rest}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    # Installed, a layer finds the layers below it beside itself under any prefix.
    INSTALL_RPATH "$ORIGIN")
  generate_export_header(${target} BASE_NAME tzkit_${layer}
    EXPORT_FILE_NAME ${TZ_INCLUDE_DIR}/tzkit/tzkit_${layer}_export.h)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${TZ_INCLUDE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # The headers use concepts and std::span.
  target_compile_features(${target} PUBLIC cxx_std_20)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC tzkit-${dep})
  endforeach()
  # A call into a layer the library does not link fails here, not in its users. (Sanitizer
  # runtimes are linked by the executables alone, so sanitized builds leave them open.)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  tz_set_warnings(${target})
  install(TARGETS ${target} EXPORT TzKitTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
  install(FILES ${TZ_INCLUDE_DIR}/tzkit/tzkit_${layer}_export.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tzkit COMPONENT dev)
  set_property(GLOBAL APPEND PROPERTY TZ_LAYERS ${layer})
  set_property(GLOBAL PROPERTY TZ_LAYER_DEPENDS_${layer} ${ARG_DEPENDS})
endfunction()

# tz_layer_sources(<layer> <Name>...): Name.cpp (or Name.qrc) builds into the layer, Name.h is
# installed with it under include/tzkit/<folder>/.
function(tz_layer_sources layer)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(name IN LISTS ARGN)
    if(name MATCHES "\\.qrc$")
      target_sources(tzkit-${layer} PRIVATE ${name})
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
      target_sources(tzkit-${layer} PRIVATE ${name}.cpp)
      set_property(GLOBAL APPEND PROPERTY TZ_LAYER_FILES "${folder}/${name}.cpp=${layer}")
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.h)
      target_sources(tzkit-${layer} PRIVATE ${name}.h)
      install(FILES ${name}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tzkit/${folder} COMPONENT dev)
      set_property(GLOBAL APPEND PROPERTY TZ_LAYER_FILES "${folder}/${name}.h=${layer}")
    elseif(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
      message(FATAL_ERROR "${folder}: neither ${name}.cpp nor ${name}.h")
    endif()
  endforeach()
endfunction()

# The build reads the library's headers as its users do, <tzkit/Folder/Name.h>.
function(tz_link_include_folders)
  file(MAKE_DIRECTORY ${TZ_INCLUDE_DIR}/tzkit)
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${TZ_INCLUDE_DIR}/tzkit/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${TZ_INCLUDE_DIR}/tzkit/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The map the include check reads: each layer with the layers it links, each file with its layer.
function(tz_write_layer_map path)
  get_property(layers GLOBAL PROPERTY TZ_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers)
    get_property(deps GLOBAL PROPERTY TZ_LAYER_DEPENDS_${layer})
    string(REPLACE ";" " " deps "${deps}")
    string(APPEND text "layer ${layer} ${deps}\n")
  endforeach()
  get_property(files GLOBAL PROPERTY TZ_LAYER_FILES)
  foreach(entry IN LISTS files)
    string(REPLACE "=" " " entry "${entry}")
    string(APPEND text "file ${entry}\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()
