# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(SIGHTLINE_BENCH)
  find_package(benchmark REQUIRED)
endif()

find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(OpenAL REQUIRED)

# Bullet's config gives a relative include directory; resolve it against the install prefix.
find_package(Bullet REQUIRED)
add_library(sl_bullet INTERFACE)
if(IS_ABSOLUTE "${BULLET_INCLUDE_DIR}")
  target_include_directories(sl_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIR})
else()
  target_include_directories(sl_bullet SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR})
endif()
target_link_libraries(sl_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(sl_recast INTERFACE)
target_include_directories(sl_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(sl_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# Dear ImGui: Debian's static library carries the core and its SDL2 + OpenGL3 backends.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(sl_stb INTERFACE)
target_include_directories(sl_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
