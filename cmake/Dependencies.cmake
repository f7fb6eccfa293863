# Every outside library comes from Debian's archive (scripts/setup.sh installs them). The
# web build finds its own in cmake/WebDependencies.cmake.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(SDL2 REQUIRED CONFIG)
find_package(X11 REQUIRED) # the real size of a window that no window manager resized
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(Bullet REQUIRED)
find_package(glm REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Debian's BulletConfig.cmake is broken; module mode gives plain variables, wrapped here
# as a SYSTEM target so that Bullet's own warnings stay out of ours.
add_library(ziprun_bullet INTERFACE)
target_include_directories(ziprun_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(ziprun_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(ziprun_glm INTERFACE)
target_link_libraries(ziprun_glm INTERFACE glm::glm)
target_compile_definitions(ziprun_glm INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)

# {fmt} header-only on both builds, so that number texts are the same everywhere.
find_path(ZIPRUN_FMT_INCLUDE fmt/format.h REQUIRED)
add_library(ziprun_fmt INTERFACE)
target_include_directories(ziprun_fmt SYSTEM INTERFACE ${ZIPRUN_FMT_INCLUDE})
target_compile_definitions(ziprun_fmt INTERFACE FMT_HEADER_ONLY)

add_library(ziprun_stb INTERFACE)
target_link_libraries(ziprun_stb INTERFACE PkgConfig::STB)
