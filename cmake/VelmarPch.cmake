# Precompiled headers: most of a unit's compile time is spent reading the same Qt,
# standard-library and GoogleTest headers again. Each target precompiles the set of
# its kind once (with its own flags, so the header always matches its units) and
# every unit of the target starts from it.
#
#   velmar_precompile(<target> CORE|UI|TEST|TEST_GUI)
#
# A computation library gets Qt Core and standard headers only: the layer rule
# still holds, and its include check reads the sources, not this set.
option(VELMAR_PCH "Precompile the common headers of each target (off: with GCC, loading the header image cost more than the parsing it saved)" OFF)

set(VELMAR_PCH_CORE
    <algorithm> <array> <cmath> <cstdint> <cstdlib> <functional> <map> <memory> <optional>
    <set> <string> <utility> <vector>
    <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QDate> <QDateTime> <QFile>
    <QDir> <QFileInfo> <QObject> <QRegularExpression>)

set(VELMAR_PCH_UI ${VELMAR_PCH_CORE}
    <QWidget> <QApplication> <QAction> <QLabel> <QLineEdit> <QCheckBox> <QComboBox>
    <QPushButton> <QToolBar> <QToolButton> <QRadioButton> <QTextEdit> <QPlainTextEdit>
    <QHeaderView> <QTreeView> <QTreeWidget> <QTableView> <QTabWidget> <QTabBar> <QFrame>
    <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QPainter> <QMouseEvent> <QKeyEvent> <QTimer>
    <QPointer> <QScreen> <QMenu> <QSplitter>)

set(VELMAR_PCH_TEST ${VELMAR_PCH_CORE} <gtest/gtest.h> <gmock/gmock.h>)
set(VELMAR_PCH_TEST_GUI ${VELMAR_PCH_UI} <QTest> <gtest/gtest.h> <gmock/gmock.h>)

# ccache can only reuse a unit built on a precompiled header when it is told that
# the header's macros and time stamps do not change the result.
if(VELMAR_PCH AND CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
  endif()
endif()

# A target of one or two units gains nothing: the header costs about as much as
# the units it would serve.
function(velmar_precompile target kind)
  if(NOT VELMAR_PCH)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs units)
  if(units LESS 3)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${VELMAR_PCH_${kind}})
endfunction()
