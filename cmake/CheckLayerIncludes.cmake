# Fails when a source reaches above its layer: a zelt_calc source that includes any Qt header, or
# a zelt_core source that includes a widget or GUI header, in any spelling (<QWidget>,
# <QtWidgets/QWidget>, "qwidget.h", #  include <QtGui>).
#
#   cmake -DCALC_SOURCES=a;b -DCORE_SOURCES=c;d -DQT_INCLUDE_ROOT=/usr/include/.../qt6
#         [-DSTAMP=file] -P CheckLayerIncludes.cmake
#
# A header is Qt's when its first path component is a Qt module folder, or when it is the name of
# a header in one of the module folders under QT_INCLUDE_ROOT.

cmake_minimum_required(VERSION 3.25)

set(gui_modules QtGui QtWidgets QtPrintSupport QtSvg QtSvgWidgets QtCharts QtOpenGL
    QtOpenGLWidgets QtQuick QtQml QtMultimedia QtMultimediaWidgets QtWebEngineWidgets)

file(GLOB module_dirs LIST_DIRECTORIES true "${QT_INCLUDE_ROOT}/Qt*")
set(qt_headers)
set(gui_headers)
foreach(dir ${module_dirs})
  if(NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  get_filename_component(module "${dir}" NAME)
  file(GLOB names RELATIVE "${dir}" "${dir}/*")
  list(APPEND qt_headers ${module} ${names})
  if(module IN_LIST gui_modules)
    list(APPEND gui_headers ${module} ${names})
  endif()
endforeach()
# Folder names alone (the module headers <QtWidgets>) count as well.
list(APPEND gui_headers ${gui_modules})
list(REMOVE_DUPLICATES qt_headers)
list(REMOVE_DUPLICATES gui_headers)

set(faults)
# check(files forbidden-headers forbidden-folder-regex what)
function(check files forbidden folders what)
  foreach(f ${files})
    if(NOT EXISTS "${f}")
      continue()
    endif()
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "/.*" "" first "${header}")
      get_filename_component(base "${header}" NAME)
      set(bad FALSE)
      if(first MATCHES "${folders}" AND NOT first STREQUAL header)
        set(bad TRUE)
      elseif(base IN_LIST forbidden AND NOT header MATCHES "^(app|calc|catalogue|cli|lang|units|shell|wizard|selection|records|results|report|settings|update|terms|program|support)/")
        set(bad TRUE)
      endif()
      if(bad)
        list(APPEND faults "${f}: ${what} may not include <${header}>")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" CALC_SOURCES "${CALC_SOURCES}")
string(REPLACE "," ";" CORE_SOURCES "${CORE_SOURCES}")
check("${CALC_SOURCES}" "${qt_headers}" "^Qt[A-Za-z]*$" "the calculation (standard C++ only)")
list(JOIN gui_modules "|" gui_regex)
check("${CORE_SOURCES}" "${gui_headers}" "^(${gui_regex})$" "zelt_core (no widgets or GUI)")

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
