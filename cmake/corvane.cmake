# corvane_library(NAME [DEPS targets...])
# One static library per subsystem folder: every .cpp under the folder except its tests/ and
# subfolders that are libraries of their own (they have a CMakeLists.txt).
# Headers sit beside their sources and are included from the repository root ("engine/routine.h").
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # Matched below the folder only: the folder's own path may hold a "tests" too.
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(.*/)?tests/")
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
# One test binary per folder from the .cpp files in its tests/, registered with CTest. Every test
# binary links the shared test support (testing/), and those above the log manager its recorder
# (testing/log/).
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
  target_link_libraries(${lib}_tests PRIVATE ${lib} ${ARG_DEPS} corvane_testing GTest::gmock GTest::gtest_main)
  # The recorder of the game's error log, for the tests of the log manager and everything above it.
  if(TARGET log_manager)
    target_link_libraries(${lib}_tests PRIVATE corvane_testing_log)
  endif()
  # Tests read the content the game ships: the built content folder.
  add_dependencies(${lib}_tests packaged_content)
  gtest_discover_tests(${lib}_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CORVANE_CONTENT_DIR=${CORVANE_BUILT_CONTENT_DIR}")
endfunction()

# corvane_test_program(NAME SOURCES files... LIBS targets... FOR tests_target)
# A program of its own that a test starts (the kill tests kill it in the middle of its writes):
# its sources leave the test binary's glob, and it is built beside the test binary, which finds
# it there, whenever the test binary is.
function(corvane_test_program name)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LIBS" ${ARGN})
  if(NOT CORVANE_TESTS OR NOT TARGET ${ARG_FOR})
    return()
  endif()
  get_target_property(test_sources ${ARG_FOR} SOURCES)
  foreach(source ${ARG_SOURCES})
    get_filename_component(source "${source}" ABSOLUTE)
    list(REMOVE_ITEM test_sources "${source}")
  endforeach()
  set_property(TARGET ${ARG_FOR} PROPERTY SOURCES ${test_sources})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_dependencies(${ARG_FOR} ${name})
endfunction()

# corvane_protobuf(TARGET library PROTOS files...)
# Compiles the .proto files (paths from the current folder) into the build tree and adds them to
# the library, whose users include the headers by their path from the repository root
# ("board/data/level_template.pb.h"). The target LIBRARY_proto makes them, and the global
# properties CORVANE_<LIBRARY>_PROTO_SOURCES and CORVANE_<LIBRARY>_PROTO_INCLUDE name them.
#
# corvane_protobuf(TARGET target FROM library)
# Compiles the messages of another library into the target itself (a fuzz target that wants them
# built with its own instrumentation).
function(corvane_protobuf)
  cmake_parse_arguments(ARG "" "TARGET;FROM" "PROTOS" ${ARGN})
  find_package(Protobuf REQUIRED)
  if(ARG_FROM)
    string(TOUPPER "${ARG_FROM}" from)
    get_property(sources GLOBAL PROPERTY CORVANE_${from}_PROTO_SOURCES)
    get_property(include GLOBAL PROPERTY CORVANE_${from}_PROTO_INCLUDE)
    if(NOT sources)
      message(FATAL_ERROR "corvane_protobuf: ${ARG_FROM} has no messages (its folder must come first)")
    endif()
    set_source_files_properties(${sources} PROPERTIES GENERATED TRUE COMPILE_OPTIONS "-w")
    target_sources(${ARG_TARGET} PRIVATE ${sources})
    target_include_directories(${ARG_TARGET} PRIVATE "${include}")
    target_link_libraries(${ARG_TARGET} PRIVATE protobuf::libprotobuf)
    add_dependencies(${ARG_TARGET} ${ARG_FROM}_proto)
    return()
  endif()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(sources)
  set(headers)
  foreach(proto ${ARG_PROTOS})
    get_filename_component(proto "${proto}" ABSOLUTE)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${proto}")
    string(REGEX REPLACE "\\.proto$" "" relative "${relative}")
    get_filename_component(name "${proto}" NAME)
    set(out "${out_dir}/${relative}")
    add_custom_command(
      OUTPUT "${out}.pb.cc" "${out}.pb.h"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND protobuf::protoc -I "${CMAKE_SOURCE_DIR}" -I "${Protobuf_INCLUDE_DIRS}" --cpp_out "${out_dir}"
              "${proto}"
      DEPENDS "${proto}" protobuf::protoc
      COMMENT "protoc ${name}"
      VERBATIM)
    list(APPEND sources "${out}.pb.cc")
    list(APPEND headers "${out}.pb.h")
  endforeach()
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(${ARG_TARGET} PRIVATE ${sources} ${headers})
  target_include_directories(${ARG_TARGET} PUBLIC "${out_dir}")
  target_link_libraries(${ARG_TARGET} PUBLIC protobuf::libprotobuf)
  add_custom_target(${ARG_TARGET}_proto DEPENDS ${sources} ${headers})
  string(TOUPPER "${ARG_TARGET}" upper)
  set_property(GLOBAL PROPERTY CORVANE_${upper}_PROTO_SOURCES "${sources}")
  set_property(GLOBAL PROPERTY CORVANE_${upper}_PROTO_INCLUDE "${out_dir}")
endfunction()
