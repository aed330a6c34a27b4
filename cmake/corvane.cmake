# corvane_library(NAME [DEPS targets...])
# One static library per subsystem folder: every .cpp under the folder except its tests/ and
# subfolders that are libraries of their own (they have a CMakeLists.txt).
# Headers sit beside their sources and are included from the repository root ("engine/routine.h").
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(lists ${nested})
    get_filename_component(dir "${lists}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(NOT sources)
    # A folder whose first sources have not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# corvane_tests(LIBRARY [DEPS targets...])
# One test binary per folder from the .cpp files in its tests/, registered with CTest.
function(corvane_tests lib)
  if(NOT CORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${lib}_tests ${sources})
  target_link_libraries(${lib}_tests PRIVATE ${lib} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Tests read the content the game ships: the built content folder.
  add_dependencies(${lib}_tests packaged_content)
  gtest_discover_tests(${lib}_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CORVANE_CONTENT_DIR=${CORVANE_BUILT_CONTENT_DIR}")
endfunction()
