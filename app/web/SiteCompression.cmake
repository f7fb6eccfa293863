# Included by the site's publishing scripts: the one rule for the precompressed copies that
# `ziprun serve` picks by the request's Accept-Encoding, and the one step that puts a file
# into the site. Each compressible file gets NAME.br (brotli -q 11) and NAME.gz (gzip -9, no
# name or time inside, so a build is repeatable) beside it. Needs BROTLI and GZIP (the
# programs' paths).
set(site_compressible_extensions .html .js .wasm .data .json .svg .webmanifest .css)

foreach(variable BROTLI GZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "SiteCompression.cmake: ${variable} is not set")
  endif()
endforeach()

# Writes TARGET.br and TARGET.gz from the bytes of SOURCE (often TARGET itself) when the
# extension is compressible.
function(site_compress source target)
  get_filename_component(extension "${target}" LAST_EXT)
  if(NOT extension IN_LIST site_compressible_extensions)
    return()
  endif()
  execute_process(COMMAND "${BROTLI}" --force --quality=11 --output=${target}.br "${source}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli could not compress ${source}")
  endif()
  execute_process(COMMAND "${GZIP}" --best --no-name --stdout "${source}" OUTPUT_FILE "${target}.gz"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()

# Sets OUT to whether TARGET holds the bytes whose SHA-256 is DIGEST and has the copies its
# extension calls for.
function(site_published target digest out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT EXISTS "${target}")
    return()
  endif()
  get_filename_component(extension "${target}" LAST_EXT)
  if(extension IN_LIST site_compressible_extensions AND NOT (EXISTS "${target}.br" AND EXISTS "${target}.gz"))
    return()
  endif()
  file(SHA256 "${target}" old)
  if(old STREQUAL digest)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Puts the bytes of SOURCE at TARGET with their copies. Only a file whose bytes changed (or
# whose copies are missing) is compressed and written again (brotli -q 11 over the whole
# site takes seconds), so an unchanged file keeps its files and their times. The file is
# written after its copies: a TARGET equal to its source always has copies of the same
# bytes, even after an interrupted build.
function(site_publish source target)
  file(SHA256 "${source}" digest)
  site_published("${target}" "${digest}" done)
  if(done)
    return()
  endif()
  file(REMOVE "${target}")
  site_compress("${source}" "${target}")
  file(COPY_FILE "${source}" "${target}")
endfunction()

# site_publish for a file written from TEXT (a page with its names filled in, build.json):
# the text goes to TARGET.part first, which becomes TARGET once its copies are made.
function(site_publish_text text target)
  if(ARGN)
    message(FATAL_ERROR "site_publish_text: TEXT TARGET, and more given: ${ARGN} (quote the text)")
  endif()
  string(SHA256 digest "${text}")
  site_published("${target}" "${digest}" done)
  if(done)
    return()
  endif()
  file(REMOVE "${target}")
  file(WRITE "${target}.part" "${text}")
  site_compress("${target}.part" "${target}")
  file(RENAME "${target}.part" "${target}")
endfunction()
