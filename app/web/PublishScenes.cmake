# Puts the scenes (SOURCE/*.json) into SITE/scenes with their .br and .gz copies, as the
# rest of the site has them: the page downloads a level's scene when the level needs it.
# Only a scene whose bytes changed is compressed and copied again (brotli -q 11 over every
# scene takes seconds), so an unchanged scene keeps its files and their times; a scene no
# longer in SOURCE leaves the site with its copies. The scene itself is written after its
# copies: a site scene equal to its source always has copies of the same bytes, even after
# an interrupted build.
# `cmake -DSOURCE=DIR -DSITE=DIR -DBROTLI=PATH -DGZIP=PATH -P PublishScenes.cmake`
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SiteCompression.cmake")

set(scenes "${SITE}/scenes")
file(MAKE_DIRECTORY "${scenes}")
file(GLOB wanted RELATIVE "${SOURCE}" "${SOURCE}/*.json")
file(GLOB published RELATIVE "${scenes}" "${scenes}/*")
foreach(name IN LISTS published)
  string(REGEX REPLACE "\\.(br|gz)$" "" scene "${name}")
  if(NOT scene IN_LIST wanted)
    file(REMOVE "${scenes}/${name}")
  endif()
endforeach()

foreach(name IN LISTS wanted)
  set(target "${scenes}/${name}")
  file(SHA256 "${SOURCE}/${name}" digest)
  if(EXISTS "${target}" AND EXISTS "${target}.br" AND EXISTS "${target}.gz")
    file(SHA256 "${target}" old)
    if(old STREQUAL digest)
      continue()
    endif()
  endif()
  file(REMOVE "${target}")
  site_compress("${SOURCE}/${name}" "${target}")
  file(COPY_FILE "${SOURCE}/${name}" "${target}")
endforeach()
