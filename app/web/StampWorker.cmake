# Writes the service worker into the site with the build's version in place of
# @ZIPRUN_BUILD@ (16 hex digits of a SHA-256 over every file of the site, so any change to
# the site changes the worker, and browsers move to the new build) and the scene files in
# place of "@ZIPRUN_SCENES@", with its .br and .gz copies as every script of the site (made
# again only when the worker changed).
# `cmake -DSITE=DIR -DSOURCE=sw.js -DFILES=a;b -DBROTLI=PATH -DGZIP=PATH -P StampWorker.cmake`
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SiteCompression.cmake")
set(version_input "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND version_input "${name} ${digest}\n")
endforeach()
file(GLOB scenes RELATIVE "${SITE}" "${SITE}/scenes/*.json")
list(SORT scenes)
set(scene_list "")
foreach(name IN LISTS scenes)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND version_input "${name} ${digest}\n")
  string(APPEND scene_list "\"${name}\", ")
endforeach()
file(SHA256 "${SOURCE}" digest)
string(APPEND version_input "sw.js ${digest}\n")
string(SHA256 version "${version_input}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SOURCE}" text)
string(REPLACE "@ZIPRUN_BUILD@" "${version}" text "${text}")
string(REPLACE "\"@ZIPRUN_SCENES@\"" "${scene_list}" text "${text}")
site_publish_text("${text}" "${SITE}/sw.js")
