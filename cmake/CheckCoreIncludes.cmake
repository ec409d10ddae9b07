# Refuses a window header in a computation library.
#
# Run as a build step of every computation library (cmake -P):
#   -DTARGET=<library> -DFILES_LIST=<file listing its sources and headers, one a line>
#   -DFORBIDDEN_DIRS=<include folders of Qt Gui and Qt Widgets, separated by |>
#   [-DSTAMP=<file touched on success>]
#
# Every #include line is checked, in any spelling: a module path ("QtGui/QColor",
# <QtWidgets/QWidget>, <QtGui>) or a bare header that one of those folders holds
# (<QWidget>, <QColor>, <qpainter.h>). A refused include fails the step with
# "file:line: ..." for each one found.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED FILES_LIST OR NOT EXISTS "${FILES_LIST}")
  message(FATAL_ERROR "CheckCoreIncludes: FILES_LIST is missing")
endif()

string(REPLACE "|" ";" FORBIDDEN_DIRS "${FORBIDDEN_DIRS}")
set(forbidden_modules "")
foreach(dir IN LISTS FORBIDDEN_DIRS)
  get_filename_component(module "${dir}" NAME)
  list(APPEND forbidden_modules "${module}")
endforeach()
list(REMOVE_DUPLICATES forbidden_modules)

file(STRINGS "${FILES_LIST}" files)
set(refused "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${file}")
    continue()
  endif()
  # One list element per line: the characters that mean something to a CMake list
  # are replaced first, so that no line splits or joins.
  file(READ "${file}" text)
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    string(STRIP "${header}" header)
    # The first path part: a module folder ("QtGui/...", "QtWidgets") or a bare name.
    string(REGEX REPLACE "/.*$" "" first "${header}")
    set(bad FALSE)
    if(first IN_LIST forbidden_modules)
      set(bad TRUE)
    elseif(NOT header MATCHES "/")
      foreach(dir IN LISTS FORBIDDEN_DIRS)
        if(EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
          set(bad TRUE)
        endif()
      endforeach()
    endif()
    if(bad)
      list(APPEND refused "${file}:${line_number}: ${TARGET} is a computation library and may not include ${header} (Qt Gui or Qt Widgets)")
    endif()
  endforeach()
endforeach()

if(refused)
  list(JOIN refused "\n" text)
  message(FATAL_ERROR "Layer rule:\n${text}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
