# Unity builds: the units of a target are compiled in batches of sixteen, each batch
# one compiler run that reads the Qt, standard and GoogleTest headers once and
# instantiates their templates once. Most of a unit's time goes there, so a cold
# build takes about half as long.
#
# A batch puts the files' file-local names (anonymous namespaces, statics, using
# directives) side by side. A file whose names clash with another's of its target
# takes a later round: cmake/unity_apart.txt lists it with its round (2, 3 ...), and
# it is batched with the other files of that round of its target only; "alone"
# compiles it on its own. When a new file fails to compile only in the unity build,
# rename its file-local helper or list the file there.

# A target's moc step waits for no other target: the moc reads only headers of the
# source tree, none of which a build step writes, and waiting for every library a
# target links would build the libraries one after the other.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

option(VELMAR_UNITY "Compile each target's units in batches (unity build)" ON)
set(VELMAR_UNITY_BATCH 16)
if(VELMAR_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test fixture in an anonymous namespace is "defined in another file" once its
  # file is included by the batch: GCC's warning about it says nothing about the code.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# Every target of the project: each of its .cpp files gets its batch (round, then
# sixteen files at a time in the target's order).
function(velmar_apply_unity_apart)
  if(NOT VELMAR_UNITY)
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/unity_apart.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_apart.txt lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^([0-9]+|alone)[ \t]+(.+)$")
      set(_round_${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(dirs "")
  set(todo ${PROJECT_SOURCE_DIR})
  while(todo)
    list(POP_FRONT todo dir)
    list(APPEND dirs ${dir})
    get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND todo ${subs})
  endwhile()
  foreach(dir IN LISTS dirs)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      # The header checks compile each header on its own, which is their point.
      get_target_property(apart ${target} VELMAR_NOT_BATCHED)
      if(apart)
        continue()
      endif()
      get_target_property(srcs ${target} SOURCES)
      set(rounds "")
      foreach(src IN LISTS srcs)
        if(NOT src MATCHES "\\.cpp$")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        set(round 1)
        if(DEFINED _round_${path})
          set(round ${_round_${path}})
        endif()
        if(round STREQUAL "alone")
          continue()
        endif()
        if(NOT DEFINED _count_${round})
          set(_count_${round} 0)
          list(APPEND rounds ${round})
        endif()
        math(EXPR batch "${_count_${round}} / ${VELMAR_UNITY_BATCH}")
        math(EXPR _count_${round} "${_count_${round}} + 1")
        set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP r${round}b${batch})
      endforeach()
      foreach(round IN LISTS rounds)
        unset(_count_${round})
      endforeach()
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
  endforeach()
endfunction()
