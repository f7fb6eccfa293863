# Included by the site's publishing scripts: the one rule for the precompressed copies that
# `ziprun serve` picks by the request's Accept-Encoding. Each compressible file gets NAME.br
# (brotli -q 11) and NAME.gz (gzip -9, no name or time inside, so a build is repeatable)
# beside it. Needs BROTLI and GZIP (the programs' paths).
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
