# Writes the web site from emscripten's output: `cmake -DOUT=DIR -DSITE=DIR -DPAGES=DIR
# -DTEMPLATES=a;b -DFILES=c;d -DBROTLI=PATH -DGZIP=PATH -P PublishSite.cmake`.
# - ziprun.js, ziprun.wasm and ziprun.data from OUT go into SITE under content-hashed names
#   (ziprun.<16 hex of their SHA-256>.wasm), so a browser may keep them until the next build;
#   hashed files of earlier builds are deleted with their copies.
# - The page files (TEMPLATES, from PAGES) get @ZIPRUN_JS@, @ZIPRUN_WASM@, @ZIPRUN_DATA@ (the
#   hashed names) and @ZIPRUN_BUILD@ (the build version) replaced; FILES are copied as they are.
# - build.json names the version, the hashed files and every file of the site.
# - Every compressible file gets a brotli (.br) and a gzip (.gz) copy beside it; only the
#   files whose bytes changed are written and compressed again (site_publish in
#   SiteCompression.cmake), so a changed page does not compress the .wasm and .data again.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/SiteCompression.cmake")

set(hash_digits 16)

foreach(variable OUT SITE PAGES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PublishSite.cmake: ${variable} is not set")
  endif()
endforeach()

# The hashed names of emscripten's three files.
set(site_names "")
set(version_input "")
foreach(extension js wasm data)
  file(SHA256 "${OUT}/ziprun.${extension}" digest)
  string(SUBSTRING "${digest}" 0 ${hash_digits} short)
  set(name "ziprun.${short}.${extension}")
  string(TOUPPER "${extension}" token)
  set(hashed_${token} "${name}")
  list(APPEND site_names "${name}")
  string(APPEND version_input "${name}\n")
endforeach()

# Earlier builds' hashed files, copies whose file is gone and the parts of an interrupted
# build leave the site.
file(MAKE_DIRECTORY "${SITE}")
file(GLOB old_files "${SITE}/ziprun.*")
foreach(old IN LISTS old_files)
  get_filename_component(name "${old}" NAME)
  string(REGEX REPLACE "\\.(br|gz)$" "" name "${name}")
  if(NOT name IN_LIST site_names)
    file(REMOVE "${old}")
  endif()
endforeach()
file(GLOB old_copies "${SITE}/*.br" "${SITE}/*.gz")
foreach(copy IN LISTS old_copies)
  string(REGEX REPLACE "\\.(br|gz)$" "" file "${copy}")
  if(NOT EXISTS "${file}")
    file(REMOVE "${copy}")
  endif()
endforeach()
file(GLOB parts "${SITE}/*.part")
if(parts)
  file(REMOVE ${parts})
endif()

foreach(extension js wasm data)
  string(TOUPPER "${extension}" token)
  site_publish("${OUT}/ziprun.${extension}" "${SITE}/${hashed_${token}}")
endforeach()

# The build version covers the hashed names and every page file as written.
foreach(page IN LISTS TEMPLATES FILES)
  file(SHA256 "${PAGES}/${page}" digest)
  string(APPEND version_input "${page} ${digest}\n")
endforeach()
string(SHA256 version "${version_input}")
string(SUBSTRING "${version}" 0 ${hash_digits} version)

foreach(page IN LISTS TEMPLATES)
  file(READ "${PAGES}/${page}" text)
  string(REPLACE "@ZIPRUN_JS@" "${hashed_JS}" text "${text}")
  string(REPLACE "@ZIPRUN_WASM@" "${hashed_WASM}" text "${text}")
  string(REPLACE "@ZIPRUN_DATA@" "${hashed_DATA}" text "${text}")
  string(REPLACE "@ZIPRUN_BUILD@" "${version}" text "${text}")
  site_publish_text("${text}" "${SITE}/${page}")
  list(APPEND site_names "${page}")
endforeach()
foreach(page IN LISTS FILES)
  site_publish("${PAGES}/${page}" "${SITE}/${page}")
  list(APPEND site_names "${page}")
endforeach()

list(APPEND site_names build.json)
list(JOIN site_names "\", \"" site_list)
# Written last: build.json is the step's output, there only once the rest of the site is.
string(CONCAT build_json
  "{\"version\": \"${version}\",\n"
  " \"files\": {\"ziprun.js\": \"${hashed_JS}\", \"ziprun.wasm\": \"${hashed_WASM}\", \"ziprun.data\": \"${hashed_DATA}\"},\n"
  " \"site\": [\"${site_list}\"]}\n")
site_publish_text("${build_json}" "${SITE}/build.json")
message(STATUS "web site ${version}: ${hashed_JS}, ${hashed_WASM}, ${hashed_DATA}")
