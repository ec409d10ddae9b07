# Layer rules of the build.
#
# A computation library (velmar_core_library) may link Qt Core, Qt Sql, the Swiss
# Ephemeris and other computation libraries only.  A window library
# (velmar_ui_library) may link anything.  velmar_check_layers() runs at the end
# of the configure step and fails it when a computation library reaches Qt Gui
# or Qt Widgets, directly or through another target. Includes are checked too:
# building a computation library first scans its sources and headers
# (cmake/CheckCoreIncludes.cmake) and fails on a Qt Gui or Qt Widgets header in
# any spelling, naming the file and line.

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
  set(${name}_FILES ${ARG_SOURCES} ${headers} PARENT_SCOPE)
  # A folder may hold several libraries: each checks the headers of its own units,
  # and the folder's main library (its sources globbed, or more than one) also the
  # headers that have no unit.
  list(LENGTH ARG_SOURCES count)
  set(own "")
  foreach(header IN LISTS headers)
    get_filename_component(stem ${header} NAME_WE)
    set(unit ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cpp)
    set(mine FALSE)
    foreach(src IN LISTS ARG_SOURCES)
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
      if(path STREQUAL unit)
        set(mine TRUE)
      endif()
    endforeach()
    if(mine OR (NOT EXISTS ${unit} AND count GREATER 1))
      list(APPEND own ${header})
    endif()
  endforeach()
  _velmar_check_headers_alone(${name} "${own}")
endfunction()

# Every header of a library compiles on its own: a unit of its own that includes
# it and nothing else, built with the library's flags. The unity batches would
# otherwise hide a header that leans on what an earlier file of its batch included.
option(VELMAR_HEADER_CHECK "Compile every header of src/ on its own" ON)
function(_velmar_check_headers_alone name headers)
  if(NOT VELMAR_HEADER_CHECK OR NOT headers)
    return()
  endif()
  set(units "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${header})
    string(MAKE_C_IDENTIFIER "${rel}" id)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_alone/${id}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n")
    list(APPEND units ${unit})
  endforeach()
  add_library(${name}_alone OBJECT ${units})
  target_link_libraries(${name}_alone PRIVATE ${name})
  set_target_properties(${name}_alone PROPERTIES AUTOMOC OFF VELMAR_NOT_BATCHED ON)
endfunction()

# The include folders of the window modules: a header found in one of them is a
# window header.
function(velmar_window_include_dirs out)
  set(dirs "")
  foreach(module IN ITEMS Gui Widgets OpenGL OpenGLWidgets PrintSupport)
    if(TARGET Qt6::${module})
      get_target_property(idirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir IN LISTS idirs)
        if(dir MATCHES "/Qt${module}$")
          list(APPEND dirs "${dir}")
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# A build step of a computation library that refuses window headers in its files.
function(_velmar_check_includes name files)
  velmar_window_include_dirs(dirs)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer_files.txt)
  list(JOIN files "\n" text)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${text}\n")   # rewritten only when it changes
  list(JOIN dirs "|" dirs)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${name} -DFILES_LIST=${list_file} -DFORBIDDEN_DIRS=${dirs} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake
    DEPENDS ${files} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()

# velmar_core_library(<name> [SOURCES files...] [LIBS libs...])
function(velmar_core_library name)
  _velmar_library(${name} "Qt6::Core" ${ARGN})
  velmar_precompile(${name} CORE)
  _velmar_check_includes(${name} "${${name}_FILES}")
  set_property(GLOBAL APPEND PROPERTY VELMAR_CORE_TARGETS ${name})
endfunction()

# velmar_ui_library(<name> [SOURCES files...] [LIBS libs...])
function(velmar_ui_library name)
  _velmar_library(${name} "Qt6::Core;Qt6::Gui;Qt6::Widgets" ${ARGN})
  velmar_precompile(${name} UI)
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
