# One static library per source folder: sightline_module(NAME DEPS ...) builds every .cpp of the
# calling folder into sl_NAME, with src/ as its include root.
function(sightline_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(sl_${name} STATIC ${sources})
  target_include_directories(sl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(sl_${name} PUBLIC ${M_DEPS})
  target_compile_definitions(sl_${name} PUBLIC SIGHTLINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# One GoogleTest binary per test folder: sightline_tests(NAME DEPS ...) builds every .cpp of the
# calling folder into test_NAME and registers its tests with CTest. LABELS marks a group (render).
function(sightline_tests name)
  cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} sl_testing GTest::gtest GTest::gmock)
  # An empty LABELS value would vanish from the list and turn ENVIRONMENT into the label.
  set(properties ENVIRONMENT "ALSOFT_DRIVERS=null")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# Adds every existing subfolder from the list, so a subsystem joins the build by having a
# CMakeLists.txt in its folder.
function(sightline_add_existing)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
