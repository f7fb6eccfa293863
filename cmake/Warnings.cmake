# ziprun_options: warnings and sanitizers shared by every target of the project.
add_library(ziprun_options INTERFACE)
target_compile_options(ziprun_options INTERFACE -Wall -Wextra -Wpedantic)
if(ZIPRUN_WARNINGS_AS_ERRORS)
  target_compile_options(ziprun_options INTERFACE -Werror)
endif()
if(ZIPRUN_SANITIZE)
  target_compile_options(ziprun_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(ziprun_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZIPRUN_FUZZ)
  # Every library is built with ASan and the fuzzer's coverage, so a fuzz target sees and
  # checks the code it drives, not only its own file; the targets link libFuzzer itself.
  # Without the function-type check: clang 14 copies a coroutine's check into its split
  # resume/destroy parts, still pointing at the first part, and the coverage puts each part
  # of a coroutine of internal linkage (the tests have many) in a section of its own, a
  # distance the assembler cannot write ("Cannot represent a difference across sections").
  target_compile_options(ziprun_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-sanitize=function -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(ziprun_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The web build's coroutines come through the experimental names (engine/core/detail/Coroutine.h);
  # exceptions stay catchable (the JSON reader reports through them).
  target_compile_options(ziprun_options INTERFACE -Wno-deprecated-experimental-coroutine -fexceptions)
  target_link_options(ziprun_options INTERFACE -fexceptions)
endif()
