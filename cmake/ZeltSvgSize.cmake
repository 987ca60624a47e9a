# zelt_svg_size(FILE WIDTH_VAR HEIGHT_VAR): the pixel size an SVG drawing gives itself in its
# <svg width="N" height="N"> element. The file becomes a configure dependency, so a changed
# drawing configures the build again.
function(zelt_svg_size file width_var height_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" head LIMIT 4096)
  string(REGEX MATCH "<svg[^>]*>" root "${head}")
  string(REGEX MATCH "[ \t\r\n]width=\"([0-9]+)(px)?\"" found "${root}")
  set(width "${CMAKE_MATCH_1}")
  string(REGEX MATCH "[ \t\r\n]height=\"([0-9]+)(px)?\"" found "${root}")
  set(height "${CMAKE_MATCH_1}")
  if(NOT width OR NOT height)
    message(FATAL_ERROR "${file}: the <svg> element needs width=\"N\" and height=\"N\" in pixels")
  endif()
  set(${width_var} "${width}" PARENT_SCOPE)
  set(${height_var} "${height}" PARENT_SCOPE)
endfunction()
