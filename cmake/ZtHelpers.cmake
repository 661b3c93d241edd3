# zt_component_enabled(<folder> <out-var>): whether a folder takes part in this build.
function(zt_component_enabled comp out)
  if(NOT ZT_COMPONENTS)
    set(${out} ON PARENT_SCOPE)
  elseif(comp IN_LIST ZT_COMPONENTS)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# zt_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(zt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# zt_e2e_under_window_manager(<name>): the end-to-end tests of the executable run a second
# time, named <test>.openbox, with openbox managing the windows on the harness's display.
function(zt_e2e_under_window_manager name)
  if(TARGET ${name})
    gtest_discover_tests(${name} TEST_SUFFIX .openbox DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 ENVIRONMENT ZT_E2E_WINDOW_MANAGER=openbox)
  endif()
endfunction()

# zt_add_benchmark(<name> SOURCES ... LIBS ...): one Google Benchmark executable (not a test).
function(zt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Benchmarks share their desks through bench/common.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zt_folder_library(<name> DIRS ... LIBS ...): one static library of every .cpp file in
# the given folders (relative to the calling folder); nothing when they hold none yet.
function(zt_folder_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(_sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND _sources ${_found})
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>)
  endif()
endfunction()

# zt_folder_test(<name> DIRS ... LIBS ...): one GoogleTest executable of every .cpp file in
# the given folders; nothing when they hold none yet or a library it needs is missing.
function(zt_folder_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(_sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND _sources ${_found})
  endforeach()
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^zt_" AND NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  if(_sources)
    zt_add_test(${name} SOURCES ${_sources} LIBS ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  endif()
endfunction()
