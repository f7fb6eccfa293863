# Puts the scenes (SOURCE/*.json) into SITE/scenes with their .br and .gz copies, as the
# rest of the site has them: the page downloads a level's scene when the level needs it.
# Only a scene whose bytes changed is compressed and copied again (site_publish), so an
# unchanged scene keeps its files and their times; a scene no longer in SOURCE leaves the
# site with its copies.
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
  site_publish("${SOURCE}/${name}" "${scenes}/${name}")
endforeach()
