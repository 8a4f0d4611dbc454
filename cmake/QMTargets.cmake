# Helpers that give every subsystem the same shape: one static library per
# folder, one GoogleTest executable per library under tests/.
#
# Sources are gathered per folder (with CONFIGURE_DEPENDS, so a new file is
# picked up by the next build) because several people add classes to one
# subsystem at the same time; listing every file here would make each of
# those changes collide in this one place.

# qm_library_folders(<out> <folder>)
# The folder and every folder below it that is not a library of its own (a
# folder with its own CMakeLists.txt is one).
function(qm_library_folders out folder)
  set(found ${folder})
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND NOT EXISTS ${child}/CMakeLists.txt)
      qm_library_folders(below ${child})
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qm_add_library(<target> [PUBLIC_DEPS <t>...] [PRIVATE_DEPS <t>...])
# The library is every source of the current folder and of the folders below
# it (see qm_library_folders). Each of those folders that holds a header is an
# include directory, so a header is included by its name alone wherever it
# sits: file names are unique across the tree, which the layer check enforces.
function(qm_add_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  qm_library_folders(folders ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources)
  set(include_dirs)
  foreach(dir ${folders})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.inl)
    list(APPEND sources ${found})
    list(FILTER found INCLUDE REGEX "\\.(h|inl)$")
    if(found OR dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      list(APPEND include_dirs ${dir})
    endif()
  endforeach()
  # A folder that holds only headers (interfaces and their null objects,
  # before the subsystem's code arrives) makes an interface library.
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    add_library(${target} INTERFACE ${sources})
    target_include_directories(${target} INTERFACE ${include_dirs})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${include_dirs})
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
