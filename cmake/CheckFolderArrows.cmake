# Fails when a folder of src/ includes a folder above it, or when a folder's sources go into
# another library than the folder's own. The order runs from the top down; a folder may include
# only itself and folders further down the list (docs/architecture.md shows it).
#
#   cmake -DSRC_ROOT=.../src -DFOLDERS=program=ui,wizard=ui,...,calc=calc
#         [-DSOURCES_FILE=file] [-DSTAMP=file] -P CheckFolderArrows.cmake
#
# FOLDERS names each folder (relative to SRC_ROOT) and its library. SOURCES_FILE lists, a line
# each, "library=/absolute/source.cpp" for the sources the build gives to each library; every
# one must sit in a folder of that library. Only quoted
# includes with a folder ("wizard/UPageEJ.h") are ours; <...> and generated headers
# ("ui_UPageEJ.h") are not looked at.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(order)
foreach(entry ${FOLDERS})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 library)
  list(APPEND order "${folder}")
  set("library_of_${folder}" "${library}")
endforeach()

set(faults)
file(GLOB_RECURSE files RELATIVE "${SRC_ROOT}" "${SRC_ROOT}/*.h" "${SRC_ROOT}/*.cpp")
list(SORT files)
foreach(file ${files})
  get_filename_component(here "${file}" DIRECTORY)
  list(FIND order "${here}" here_index)
  if(here_index LESS 0)
    list(APPEND faults "src/${file}: the folder src/${here} has no place in the order of folders")
    continue()
  endif()
  file(STRINGS "${SRC_ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    get_filename_component(there "${header}" DIRECTORY)
    if(there STREQUAL "" OR there STREQUAL here)
      continue()
    endif()
    list(FIND order "${there}" there_index)
    if(there_index LESS 0)
      list(APPEND faults "src/${file}: includes \"${header}\" from a folder outside the order")
    elseif(there_index LESS here_index)
      list(APPEND faults "src/${file}: ${here} may not include \"${header}\" (${there} is above it)")
    endif()
  endforeach()
endforeach()

set(sources)
if(SOURCES_FILE)
  file(STRINGS "${SOURCES_FILE}" sources)
endif()
foreach(entry ${sources})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 library)
  list(GET pair 1 source)
  if(NOT IS_ABSOLUTE "${source}")
    set(source "${SRC_ROOT}/${source}")
  endif()
  file(RELATIVE_PATH relative "${SRC_ROOT}" "${source}")
  if(relative MATCHES "^\\.\\./")
    continue()
  endif()
  get_filename_component(folder "${relative}" DIRECTORY)
  if(DEFINED "library_of_${folder}" AND NOT "${library_of_${folder}}" STREQUAL library)
    list(APPEND faults
         "src/${relative}: built into ${library}, but src/${folder} belongs to ${library_of_${folder}}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Folder check failed:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
