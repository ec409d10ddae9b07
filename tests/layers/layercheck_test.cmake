# The include check of the computation libraries refuses a window header in every
# spelling, naming the file and line, and passes a file of computation headers.
#   cmake -DCHECK=<CheckCoreIncludes.cmake> -DFORBIDDEN_DIRS=<dirs, | separated> -DWORK=<folder> -P layercheck_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")

# Runs the check over one file whose third line is `line`; sets rc and out.
function(check_line name line)
  set(file "${WORK}/${name}.h")
  file(WRITE "${file}" "#pragma once\n#include <QString>  // [a; b]\n${line}\nint x;\n")
  file(WRITE "${WORK}/${name}.txt" "${file}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTARGET=velmar_demo -DFILES_LIST=${WORK}/${name}.txt
                          -DFORBIDDEN_DIRS=${FORBIDDEN_DIRS} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
  set(file "${file}" PARENT_SCOPE)
endfunction()

set(refused
  "#include <QWidget>"
  "#include <QtWidgets/QWidget>"
  "#include <QtGui/QColor>"
  "#include <QtGui>"
  "#include \"QtWidgets/QLabel\""
  "#include <qpainter.h>"
  "  #  include <QPixmap>"
  "#include <QtPrintSupport/QPrinter>")
set(n 0)
foreach(line IN LISTS refused)
  math(EXPR n "${n} + 1")
  check_line(bad${n} "${line}")
  if(rc EQUAL 0)
    list(APPEND failures "passed: ${line}")
  elseif(NOT out MATCHES "bad${n}\\.h:3: velmar_demo")
    list(APPEND failures "no file and line for: ${line}\n${out}")
  endif()
endforeach()

set(allowed
  "#include <QtCore/QObject>"
  "#include \"shell/windownames.h\""
  "#include <QStringList>"
  "// #include <QWidget> in a comment"
  "const char* kName = \"QWidget\"\;")
set(n 0)
foreach(line IN LISTS allowed)
  math(EXPR n "${n} + 1")
  check_line(good${n} "${line}")
  if(NOT rc EQUAL 0)
    list(APPEND failures "refused: ${line}\n${out}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
