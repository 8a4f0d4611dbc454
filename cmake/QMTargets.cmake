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
  # The library's files are compiled in batches (see qm_source_batches);
  # each file stays in the target's list, for the tools that show a
  # target's files, and is compiled only through its batch.
  if(QM_UNITY_LIBS)
    list(LENGTH compiled files)
    if(files GREATER 1)
      qm_source_batches(batches ${target} ${QM_UNITY_LIBS_BATCH} TRUE ${compiled})
      set_source_files_properties(${compiled} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND sources ${batches})
    endif()
  endif()
  add_library(${target} STATIC ${sources})
  if(QM_UNITY_LIBS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes every file of a batch but the first for a header, and warns
    # at each class in an anonymous namespace that a member's type uses.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${target} PUBLIC ${include_dirs})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# qm_test_program_build(<test program>)
# How a test program is compiled and linked beyond its files' own options
# (QM_TEST_CXX_FLAGS, tests/CMakeLists.txt): what it tests is the libraries,
# built as the program is, so its own code is built for a short build.
# - At a fixed address. Built position-independent, a sanitized test
#   program carries millions of load-time relocations (the sanitizers' data
#   for each check), which cost seconds at every start, and CTest starts a
#   program once for each test case (a window test twice: it restarts
#   itself under its own X server).
# - Linked by lld where it is installed: a sanitized test program is some
#   400 MB, and lld links it in half the time of the default linker.
function(qm_test_program_build exe)
  target_link_options(${exe} PRIVATE -no-pie)
  if(QM_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${exe} PRIVATE -fuse-ld=lld)
  endif()
endfunction()

# qm_link_as_program(<executable>)
# Links an executable as the program is linked (the program itself, and the
# benchmarks that measure its start-up's memory in a process of their own).
# Every start loads and relocates each shared object the executable names:
# only those it calls are named (--as-needed), with the linker's hash tables
# optimised for the look-ups (-O1). Its own relative relocations are kept
# packed (DT_RELR, glibc 2.36): 3 KB to read at the start rather than 400 KB.
# The code that runs together is laid out together where no profile of the
# program's own code is needed (QMCodeOrder.ld: the XML library's members
# that run, then the inline and template functions): the kernel maps code by
# whole runs of pages around each one a start touches.
function(qm_link_as_program target)
  set(order ${PROJECT_SOURCE_DIR}/cmake/QMCodeOrder.ld)
  target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-T,${order})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
endfunction()

# qm_test_cost(<seconds> <test>...)
# CTest starts the tests of a run in the order of their cost, highest first:
# their time in the build folder's last run or, before the first run (a
# fresh clone in CI), their COST property, and otherwise in the order they
# were added, which puts the window, process and layering tests last. A long
# test started last leaves the other cores idle while it runs, so the long
# ones are given a cost near their time. The tests of a program CTest lists
# from the program itself (gtest_discover_tests) exist only when CTest
# runs, so the cost is set then, from a file CTest reads after the list; a
# name the list lacks (a sharded build's) is passed over.
function(qm_test_cost seconds)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/qm_test_costs.cmake)
  get_property(listed DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  if(NOT file IN_LIST listed)
    file(WRITE ${file} "")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
  foreach(test ${ARGN})
    file(APPEND ${file} "set_tests_properties([==[${test}]==] PROPERTIES COST ${seconds})\n")
  endforeach()
endfunction()

# qm_source_batches(<out> <target> <size> <strict> <source>...)
# Writes the batches of a target: files that each include up to <size> of
# its sources, in order, by a path relative to the batch, and sets <out> to
# them. Each source alone spends most of its compile reading the same
# standard library, Boost, Qt and product headers again; a batch reads them
# once. CMake's own unity build includes each source by its absolute path,
# so the compiler cache, which keys a file by its text, compiled every batch
# again in each fresh clone; a relative path reads the same in every clone.
# A batch is rewritten only when its text changes, so configuring again
# recompiles nothing.
# Files keep their helpers file-local, and two files may well name a helper
# alike (a key string, a screenshot, a command id, a static function): such
# files would not compile as one, or worse, one file's call could pick the
# other's overload. The names a file defines at the start of a line (a
# function, a constant, a class, struct or enum and the enum's values) are
# read, and a file goes into the first batch with room that defines none of
# them, so files without such names fill the batches in order.
# With <strict> TRUE (the libraries), all-capital names count too (in a test
# file they are GoogleTest's macros), and so do namespace and type aliases
# (test files give the same alias the same meaning); a file that opens a
# namespace for the rest of itself (`using namespace` at the start of a
# line) makes a batch of its own, as its calls would find another file's
# helpers before that namespace's names and the files after it would see
# them; and so does a file that includes GLib's headers, which name members
# "signals", a word Qt's headers define as a keyword.
function(qm_source_batches out target size strict)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
  set(count 0)
  foreach(source ${ARGN})
    # Names inside a named namespace are kept apart by it. An enumeration's
    # values are names too, on its own line or on the lines below it.
    file(STRINGS ${source} lines REGEX "^([A-Za-z_[}]| +[A-Za-z_][A-Za-z0-9_]* *(=|,|$)|#include <(glib|gio|libsecret)/)")
    set(names)
    set(space "")
    set(alone FALSE)
    set(in_enum FALSE)
    foreach(line IN LISTS lines)
      if(in_enum)
        if(line MATCHES "^}")
          set(in_enum FALSE)
        elseif(line MATCHES "^ +([A-Za-z_][A-Za-z0-9_]*)")
          list(APPEND names ${space}${CMAKE_MATCH_1})
        endif()
        continue()
      endif()
      string(REGEX REPLACE "^(\\[\\[[A-Za-z_:() ]*\\]\\] *)+" "" line "${line}")
      if(line MATCHES "^ ")
        # An indented line counts only inside an enumeration.
      elseif(line MATCHES "^namespace ([A-Za-z_][A-Za-z0-9_:]*) *{")
        set(space "${CMAKE_MATCH_1}::")
      elseif(line MATCHES "^}.*namespace" OR line MATCHES "^namespace *{")
        set(space "")
      elseif(line MATCHES "^}")
      elseif(line MATCHES "^#include <")
        # GLib's headers name members "signals", which Qt's headers define
        # as a keyword.
        if(strict)
          set(alone TRUE)
        endif()
      elseif(line MATCHES "^using namespace " AND strict)
        set(alone TRUE)
      elseif(strict AND line MATCHES "^namespace ([A-Za-z_][A-Za-z0-9_]*) *=")
        list(APPEND names ${space}${CMAKE_MATCH_1})
      elseif(strict AND line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) *=")
        list(APPEND names ${space}${CMAKE_MATCH_1})
      elseif(line MATCHES "^(namespace|using) ")
        # In a test file an alias may be declared again alike.
      elseif(line MATCHES "^enum")
        if(line MATCHES "^enum( class| struct)? ([A-Za-z_][A-Za-z0-9_]*)")
          list(APPEND names ${space}${CMAKE_MATCH_2})
        endif()
        if(line MATCHES "{(.*)")
          set(body "${CMAKE_MATCH_1}")
          if(NOT body MATCHES "}")
            set(in_enum TRUE)
          endif()
          string(REGEX REPLACE "}.*" "" body "${body}")
          string(REGEX MATCHALL "(^|,) *[A-Za-z_][A-Za-z0-9_]*" values "${body}")
          foreach(value IN LISTS values)
            string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*" value "${value}")
            list(APPEND names ${space}${value})
          endforeach()
        endif()
      elseif(line MATCHES "^(class|struct|union) ([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND names ${space}${CMAKE_MATCH_2})
      elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>, *&]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *[(=\\[{;]")
        list(APPEND names ${space}${CMAKE_MATCH_1})
      endif()
    endforeach()
    string(REPLACE ":" "_" names "${names}")
    # The test macros' names (all capitals) are no file's own.
    if(strict)
      list(FILTER names EXCLUDE REGEX "^(main|operator)$")
    else()
      list(FILTER names EXCLUDE REGEX "^([A-Z0-9_]+|main|operator)$")
    endif()
    list(REMOVE_DUPLICATES names)
    string(REPLACE ";" "|" alternatives "${names}")
    set(chosen -1)
    set(index 0)
    if(alone)
      set(index ${count})
    endif()
    while(index LESS count)
      list(LENGTH batch_${index}_files used)
      if(used LESS size AND NOT batch_${index}_closed)
        set(shared ${batch_${index}_names})
        list(FILTER shared INCLUDE REGEX "^(${alternatives})$")
        if(NOT names OR NOT shared)
          set(chosen ${index})
          break()
        endif()
      endif()
      math(EXPR index "${index} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${count})
      set(batch_${chosen}_files)
      set(batch_${chosen}_names)
      set(batch_${chosen}_closed FALSE)
      math(EXPR count "${count} + 1")
    endif()
    list(APPEND batch_${chosen}_files ${source})
    list(APPEND batch_${chosen}_names ${names})
    if(alone)
      set(batch_${chosen}_closed TRUE)
    endif()
  endforeach()
  set(batches)
  set(index 0)
  while(index LESS count)
    set(text "")
    foreach(source ${batch_${index}_files})
      file(RELATIVE_PATH relative ${folder} ${source})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    set(batch ${folder}/batch_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
    list(APPEND batches ${batch})
    math(EXPR index "${index} + 1")
  endwhile()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# qm_test_batches(<out> <test program> <source>...)
# The batches of a test program: QM_UNITY_TESTS_BATCH files each (see
# qm_source_batches).
function(qm_test_batches out exe)
  qm_source_batches(batches ${exe} ${QM_UNITY_TESTS_BATCH} FALSE ${ARGN})
  set(${out} ${batches} PARENT_SCOPE)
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
  # Test files are compiled in batches (one translation unit per batch):
  # each file alone spends most of its time reading the same GoogleTest,
  # standard library and product headers again.
  if(QM_UNITY_TESTS)
    qm_test_batches(sources ${exe} ${sources})
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} qm_testsupport GTest::gtest GTest::gmock)
  if(NOT ARG_CUSTOM_MAIN)
    target_link_libraries(${exe} PRIVATE GTest::gtest_main)
  endif()
  qm_test_program_build(${exe})
  if(QM_UNITY_TESTS)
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
    # A shard is among the longest tests of the run: CTest starts the
    # shards first (see qm_test_cost).
    foreach(shard RANGE ${last})
      add_test(NAME ${exe}.shard${shard} COMMAND ${exe} --gtest_brief=1)
      set_tests_properties(${exe}.shard${shard} PROPERTIES COST 30 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${QM_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  gtest_discover_tests(${exe}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
