# The API reference: `docs` (not built by default) runs Doxygen over the headers the library
# installs, read as <tzkit/Folder/Name.h>, each on the page of its layer.
find_program(DOXYGEN_EXECUTABLE doxygen)
set(TZ_DOCS_DIR ${PROJECT_BINARY_DIR}/docs CACHE PATH "Where the docs target writes the API reference")

# tz_add_docs(): call once every layer has its files.
function(tz_add_docs)
  set(work ${PROJECT_BINARY_DIR}/docs-input)
  # A page per layer, each installed header on the page of its layer (docs/layers.dox adds what
  # each layer holds).
  set(groups "// The layers and their headers (written by the build).\n")
  get_property(layers GLOBAL PROPERTY TZ_LAYERS)
  foreach(layer IN LISTS layers)
    string(APPEND groups "/** \\defgroup ${layer} tzkit-${layer} */\n")
  endforeach()
  set(input ${work}/headers.dox ${PROJECT_SOURCE_DIR}/docs/layers.dox)
  get_property(files GLOBAL PROPERTY TZ_LAYER_FILES)
  foreach(entry IN LISTS files)
    if(entry MATCHES "^(.+\\.h)=(.+)$")
      list(APPEND input ${TZ_INCLUDE_DIR}/tzkit/${CMAKE_MATCH_1})
      string(APPEND groups "/** \\file tzkit/${CMAKE_MATCH_1} \\ingroup ${CMAKE_MATCH_2} */\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${work}/headers.dox CONTENT "${groups}")

  # The export macros mark declarations; the reference shows the declarations without them.
  set(predefined "")
  foreach(layer IN LISTS layers)
    string(TOUPPER ${layer} name)
    list(APPEND predefined TZKIT_${name}_EXPORT= TZKIT_${name}_NO_EXPORT=
      TZKIT_${name}_DEPRECATED= TZKIT_${name}_DEPRECATED_EXPORT=)
  endforeach()

  list(JOIN input " \\\n    " TZ_DOCS_INPUT)
  list(JOIN predefined " " TZ_DOCS_PREDEFINED)
  set(TZ_DOCS_SOURCE_DIR ${PROJECT_SOURCE_DIR}/docs)
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${work}/Doxyfile @ONLY)

  if(DOXYGEN_EXECUTABLE)
    add_custom_target(docs
      COMMAND ${DOXYGEN_EXECUTABLE} ${work}/Doxyfile
      COMMAND ${CMAKE_COMMAND} -E echo "API reference: ${TZ_DOCS_DIR}/html/index.html"
      WORKING_DIRECTORY ${work}
      COMMENT "Doxygen: the API reference"
      VERBATIM)
  else()
    add_custom_target(docs
      COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen is not installed (scripts/install-deps installs it)"
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
  endif()
endfunction()
