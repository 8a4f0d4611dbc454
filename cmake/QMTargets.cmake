# Helpers that give every subsystem the same shape: one static library per
# folder, one GoogleTest executable per library under tests/.
#
# Sources are gathered per folder (with CONFIGURE_DEPENDS, so a new file is
# picked up by the next build) because several people add classes to one
# subsystem at the same time; listing every file here would make each of
# those changes collide in this one place.

# qm_add_library(<target> [FOLDERS <dir>...] [PUBLIC_DEPS <t>...] [PRIVATE_DEPS <t>...])
function(qm_add_library target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  set(sources)
  foreach(dir ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  # A folder that holds only headers (interfaces and their null objects,
  # before the subsystem's code arrives) makes an interface library.
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    add_library(${target} INTERFACE ${sources})
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# qm_add_tests(<library target> [CUSTOM_MAIN] [DEPS <t>...])
# Builds every *.cpp of the current folder into <library>_tests and
# registers each test case with CTest. Tests run from the source tree's
# fixtures folder, given to them as QM_FIXTURES_DIR.
function(qm_add_tests lib)
  cmake_parse_arguments(ARG "CUSTOM_MAIN" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A suite folder set up before its first test has nothing to build yet.
  if(NOT sources)
    return()
  endif()
  set(exe ${lib}_tests)
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} qm_testsupport GTest::gtest GTest::gmock)
  if(NOT ARG_CUSTOM_MAIN)
    target_link_libraries(${exe} PRIVATE GTest::gtest_main)
  endif()
  # A fixed-address program: built position-independent, a sanitized test
  # program carries about two million load-time relocations (the
  # sanitizers' data for each check), which cost a second at every start,
  # and CTest starts the program once for each test case.
  target_link_options(${exe} PRIVATE -no-pie)
  # Test files are compiled in batches (one translation unit per batch):
  # each file alone spends most of its time reading the same GoogleTest,
  # standard library and product headers again.
  if(QM_UNITY_TESTS)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${QM_UNITY_TESTS_BATCH})
    # GCC takes every file of a batch but the first for a header, and warns
    # at each test whose fixture sits in an anonymous namespace.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  # A sanitized program spends most of a short test starting up, so the
  # sanitized run takes each program in a few shards (GoogleTest's own
  # sharding) rather than one start per test case.
  if(QM_TEST_SHARDS GREATER 0)
    math(EXPR last "${QM_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${exe}.shard${shard} COMMAND ${exe} --gtest_brief=1)
      set_tests_properties(${exe}.shard${shard} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${QM_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  gtest_discover_tests(${exe}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
