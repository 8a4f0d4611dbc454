# Benchmarks that start a process and measure it.
#
# Starting the real program up to a ready core. The benchmark build of the
# program ends right after its start-up when QM_EXIT_AFTER_STARTUP is set;
# no other build reads that variable.
target_compile_definitions(quillmate PRIVATE QM_STARTUP_PROBE)
qm_add_bench(qm_startup_bench ${CMAKE_CURRENT_LIST_DIR}/QMStartupBench.cpp)
target_compile_definitions(qm_startup_bench PRIVATE QM_QUILLMATE_PROGRAM="$<TARGET_FILE:quillmate>")
add_dependencies(qm_startup_bench quillmate)
# The X11 case holds a connection of its own to the X server (libxcb, which
# Qt's development files bring).
find_package(PkgConfig REQUIRED)
pkg_check_modules(QM_STARTUP_BENCH_XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(qm_startup_bench PRIVATE PkgConfig::QM_STARTUP_BENCH_XCB)

# Peak memory of opening the generated 200-page script and exporting it to
# PDF, each measurement in a child process (the program started again with
# the step to take); its own main.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(qp_open_export_memory_bench ${CMAKE_CURRENT_LIST_DIR}/QPOpenExportMemoryBench.cpp)
target_link_libraries(qp_open_export_memory_bench PRIVATE qp_platform qm_exchange qm_production qm_xml qm_testsupport
  Qt6::Gui benchmark::benchmark)
target_compile_definitions(qp_open_export_memory_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")
# The start with the benchmark script named on the command line.
target_compile_definitions(qm_startup_bench PRIVATE QM_BENCH_SCRIPT_200="${CMAKE_CURRENT_LIST_DIR}/data/script-200.qmx")

# Keys typed into the real program's window through XTEST, each timed to the
# window's next drawing (DAMAGE); run under xvfb-run. The script is made on
# the off-screen platform when no saved one is given.
pkg_check_modules(QM_WINDOW_KEYS_X11 REQUIRED IMPORTED_TARGET x11 xtst xdamage)
qp_add_gui_bench(qp_window_keys_bench ${CMAKE_CURRENT_LIST_DIR}/QPWindowKeysBench.cpp qp_platform qm_xml qm_production)
target_link_libraries(qp_window_keys_bench PRIVATE PkgConfig::QM_WINDOW_KEYS_X11)
target_compile_definitions(qp_window_keys_bench PRIVATE QM_QUILLMATE_PROGRAM="$<TARGET_FILE:quillmate>"
  QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}" QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(qp_window_keys_bench quillmate)
