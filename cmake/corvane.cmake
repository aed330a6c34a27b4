# corvane_library(NAME [DEPS targets...])
# One library per subsystem folder: every .cpp under the folder except its tests/ and subfolders
# that are libraries of their own (they have a CMakeLists.txt). Static, or shared with
# CORVANE_SHARED_LIBS (then installed beside the game, which needs it at run time).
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
  if(CORVANE_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
    install(TARGETS ${name} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
  else()
    add_library(${name} STATIC ${sources})
  endif()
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
  target_link_libraries(${lib}_tests PRIVATE ${lib} ${ARG_DEPS} corvane_testing corvane_test_main GTest::gmock)
  # The recorder of the game's error log, for the tests of the log manager and everything above it.
  if(TARGET core_log)
    target_link_libraries(${lib}_tests PRIVATE corvane_testing_log)
  endif()
  # The layer check holds the files under tests/ to what this binary links.
  set_target_properties(${lib}_tests PROPERTIES CORVANE_TESTS_OF ${lib})
  # Tests read the content the game ships: the built content folder.
  add_dependencies(${lib}_tests packaged_content)
  # Window tests keep their screenshots in the build folder, for a person to look at.
  gtest_discover_tests(${lib}_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CORVANE_CONTENT_DIR=${CORVANE_BUILT_CONTENT_DIR}"
                       ENVIRONMENT_MODIFICATION "CORVANE_SCREENSHOT_DIR=set:${CMAKE_BINARY_DIR}/screenshots")
endfunction()

# corvane_write_layer_manifest(FILE)
# Writes what tools/layer_check reads: every library of the project (found by walking the folders,
# so a plain add_library counts too) with its folder, its sources, the headers it generates and
# the project libraries it links, directly and through others; every test binary with what it
# links; and the sources of the other executables (apps and tools, the top of the layers). Call
# it once, after every add_subdirectory.
#
#   library state_store state/store
#   direct state_store core state_config
#   links state_store core state_config engine core_pattern core_log
#   generated state_store state/store/root_attr.pb.h
#   source state_store state/store/durnel.cpp
#   tests state_store_tests state_store
#   links state_store_tests state_store core ...
#   program corvane app
#   top app/main.cpp
function(corvane_write_layer_manifest file)
  set(dirs "${CMAKE_SOURCE_DIR}")
  set(libraries)
  set(executables)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(declared DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS declared)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
        list(APPEND libraries ${target})
      elseif(type STREQUAL "EXECUTABLE")
        list(APPEND executables ${target})
      endif()
    endforeach()
  endwhile()

  # The project libraries a target names in its link properties.
  foreach(target IN LISTS libraries executables)
    get_target_property(type ${target} TYPE)
    set(items)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${target} LINK_LIBRARIES)
      if(own)
        list(APPEND items ${own})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND items ${interface})
    endif()
    set(direct_${target})
    foreach(item IN LISTS items)
      if(item MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(item "${CMAKE_MATCH_1}")
      endif()
      if(item IN_LIST libraries AND NOT item IN_LIST direct_${target})
        list(APPEND direct_${target} ${item})
      endif()
    endforeach()
  endforeach()

  set(text "# Written at configure time for tools/layer_check.\nroot ${CMAKE_SOURCE_DIR}\n")
  foreach(target IN LISTS libraries executables)
    # Everything reached through the direct links.
    set(all ${direct_${target}})
    set(queue ${all})
    while(queue)
      list(POP_FRONT queue next)
      foreach(dep IN LISTS direct_${next})
        if(NOT dep IN_LIST all)
          list(APPEND all ${dep})
          list(APPEND queue ${dep})
        endif()
      endforeach()
    endwhile()
    list(REMOVE_ITEM all ${target})

    get_target_property(home ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${home}")
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      set(sources)
    endif()
    get_target_property(tests_of ${target} CORVANE_TESTS_OF)
    if(target IN_LIST libraries)
      string(APPEND text "library ${target} ${folder}\n")
      string(JOIN " " line direct ${target} ${direct_${target}})
      string(APPEND text "${line}\n")
      get_target_property(include_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT include_dirs)
        set(include_dirs)
      endif()
    elseif(tests_of)
      string(APPEND text "tests ${target} ${tests_of}\n")
    else()
      string(APPEND text "program ${target} ${folder}\n")
    endif()
    if(target IN_LIST libraries OR tests_of)
      string(JOIN " " line links ${target} ${all})
      string(APPEND text "${line}\n")
    endif()
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${home}" NORMALIZE)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE in_build)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${source}" NORMALIZE in_sources)
      if(in_build AND target IN_LIST libraries AND source MATCHES "\\.(h|hpp)$")
        # A generated header is included by its path below the folder it is included from.
        foreach(include_dir IN LISTS include_dirs)
          cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${include_dir}" NORMALIZE made_here)
          cmake_path(IS_PREFIX include_dir "${source}" NORMALIZE below)
          if(made_here AND below)
            file(RELATIVE_PATH name "${include_dir}" "${source}")
            string(APPEND text "generated ${target} ${name}\n")
            break()
          endif()
        endforeach()
      elseif(in_sources AND NOT in_build)
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${source}")
        if(target IN_LIST libraries)
          string(APPEND text "source ${target} ${rel}\n")
        elseif(NOT tests_of)
          string(APPEND text "top ${rel}\n")
        endif()
      endif()
    endforeach()
  endforeach()
  file(WRITE "${file}" "${text}")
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

# corvane_view_classes(TARGET target VIEWS files...)
# The view classes of each view definition (a ".view" asset whose root carries "ArtView"),
# generated by tools/view_gen into the build tree at build time and added to the target:
# "dir/LevelFailedPopup.view" gives "dir/level_failed_popup_prefab.h" (dir from the repository
# root, as it is included) and its source. A broken definition fails the build naming the file.
function(corvane_view_classes)
  cmake_parse_arguments(ARG "" "TARGET" "VIEWS" ${ARGN})
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/generated_views")
  set(outputs)
  foreach(view ${ARG_VIEWS})
    get_filename_component(view "${view}" ABSOLUTE)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${view}")
    get_filename_component(dir "${relative}" DIRECTORY)
    get_filename_component(stem "${view}" NAME_WE)
    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" snake "${stem}")
    string(TOLOWER "${snake}" snake)
    if(dir STREQUAL "")
      set(include "${snake}_prefab.h")
    else()
      set(include "${dir}/${snake}_prefab.h")
    endif()
    string(REGEX REPLACE "\\.h$" ".cpp" source "${out_dir}/${include}")
    add_custom_command(
      OUTPUT "${out_dir}/${include}" "${source}"
      COMMAND view_gen --view "${view}" --header "${out_dir}/${include}" --source "${source}" --include
              "${include}"
      DEPENDS view_gen "${view}"
      COMMENT "Generating the view classes of ${stem}.view"
      VERBATIM)
    list(APPEND outputs "${out_dir}/${include}" "${source}")
  endforeach()
  target_sources(${ARG_TARGET} PRIVATE ${outputs})
  target_include_directories(${ARG_TARGET} PUBLIC "${out_dir}")
endfunction()

# Links a program with the game's allocator, when the build has one (see CORVANE_MIMALLOC): the
# game, and the benchmarks that measure it.
function(corvane_use_allocator target)
  if(CORVANE_MIMALLOC_LIBRARY)
    target_link_libraries(${target} PRIVATE ${CORVANE_MIMALLOC_LIBRARY})
  endif()
endfunction()
