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

# zt_add_benchmark(<name> SOURCES ... LIBS ...): one Google Benchmark executable (not a test).
function(zt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
