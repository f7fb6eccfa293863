# The web build's libraries. Header-only ones are Debian's own (glm, nlohmann-json, fmt,
# stb), seen through a folder of links so that the host's /usr/include never joins the
# WebAssembly include path. Bullet is compiled for WebAssembly by scripts/web-deps.sh
# into its cache folder. stb's implementations are compiled here (Debian ships them only
# in a host library).
set(ZIPRUN_WEB_CACHE "$ENV{HOME}/.cache/ziprun-web" CACHE PATH "Folder of the libraries built by scripts/web-deps.sh")
if(DEFINED ENV{ZIPRUN_WEB_CACHE})
  set(ZIPRUN_WEB_CACHE "$ENV{ZIPRUN_WEB_CACHE}" CACHE PATH "" FORCE)
endif()
set(bullet_root "${ZIPRUN_WEB_CACHE}/bullet")
if(NOT EXISTS "${bullet_root}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "Bullet for WebAssembly is missing from ${bullet_root}: run scripts/web-deps.sh")
endif()

set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir glm nlohmann fmt stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
endforeach()

add_library(ziprun_bullet INTERFACE)
target_include_directories(ziprun_bullet SYSTEM INTERFACE "${bullet_root}/include/bullet")
target_link_libraries(ziprun_bullet INTERFACE "${bullet_root}/lib/libBulletDynamics.a"
                      "${bullet_root}/lib/libBulletCollision.a" "${bullet_root}/lib/libLinearMath.a")

add_library(ziprun_glm INTERFACE)
target_include_directories(ziprun_glm SYSTEM INTERFACE "${host_include}")
target_compile_definitions(ziprun_glm INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_include}")

add_library(ziprun_fmt INTERFACE)
target_include_directories(ziprun_fmt SYSTEM INTERFACE "${host_include}")
target_compile_definitions(ziprun_fmt INTERFACE FMT_HEADER_ONLY)

add_library(ziprun_stb STATIC "${PROJECT_SOURCE_DIR}/engine/platform/web/StbImplementation.cpp")
target_include_directories(ziprun_stb SYSTEM PUBLIC "${host_include}/stb")

# The JavaScript optimizer finds Debian's acorn only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
