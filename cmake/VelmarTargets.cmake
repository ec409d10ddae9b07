# Layer rules of the build.
#
# A computation library (velmar_core_library) may link Qt Core, Qt Sql, the Swiss
# Ephemeris and other computation libraries only.  A window library
# (velmar_ui_library) may link anything.  velmar_check_layers() runs at the end
# of the configure step and fails it when a computation library reaches Qt Gui
# or Qt Widgets, directly or through another target.

set_property(GLOBAL PROPERTY VELMAR_CORE_TARGETS "")

# Shared body of both library kinds: sources default to every .cpp of the
# current folder (not its subfolders).
function(_velmar_library name qtlibs)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${ARG_SOURCES} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${qtlibs} ${ARG_LIBS})
endfunction()

# velmar_core_library(<name> [SOURCES files...] [LIBS libs...])
function(velmar_core_library name)
  _velmar_library(${name} "Qt6::Core" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELMAR_CORE_TARGETS ${name})
endfunction()

# velmar_ui_library(<name> [SOURCES files...] [LIBS libs...])
function(velmar_ui_library name)
  _velmar_library(${name} "Qt6::Core;Qt6::Gui;Qt6::Widgets" ${ARGN})
endfunction()

function(_velmar_collect_links target out)
  set(seen ${${out}})
  if(target IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  if(TARGET ${target})
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs ilibs)
      if(lib AND NOT lib MATCHES "NOTFOUND$")
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        _velmar_collect_links(${lib} seen)
      endif()
    endforeach()
  endif()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(velmar_check_layers)
  get_property(cores GLOBAL PROPERTY VELMAR_CORE_TARGETS)
  foreach(core IN LISTS cores)
    set(reached "")
    _velmar_collect_links(${core} reached)
    foreach(lib IN LISTS reached)
      if(lib MATCHES "^Qt6?::(Gui|Widgets|OpenGL|OpenGLWidgets)$" OR lib MATCHES "_ui$")
        message(FATAL_ERROR "Layer rule: computation library ${core} links ${lib}; "
                            "computation code may use Qt Core and Qt Sql only.")
      endif()
    endforeach()
  endforeach()
endfunction()
