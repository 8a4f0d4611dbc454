# The benchmarks' script files, and benchmarks that open them cold.
#
# qp_bench_script_maker builds a screenplay through the document's calls
# and saves it with the program's writer; bench/data/script-200.qmx was
# made by it (`qp_bench_script_maker 200 bench/data/script-200.qmx`).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(qp_bench_script_maker ${CMAKE_CURRENT_LIST_DIR}/QPBenchScriptMaker.cpp)
target_link_libraries(qp_bench_script_maker PRIVATE qm_startup qp_platform qm_exchange qm_production qm_xml qm_testsupport
  Qt6::Widgets)
target_compile_definitions(qp_bench_script_maker PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")

# The committed script and the made ones opened and exported to PDF by a
# fresh process each time (see QPColdScriptFileBench.cpp).
add_executable(qp_cold_file_bench ${CMAKE_CURRENT_LIST_DIR}/QPColdScriptFileBench.cpp)
target_link_libraries(qp_cold_file_bench PRIVATE qm_startup qp_platform qm_exchange qm_production qm_xml qm_testsupport
  Qt6::Widgets benchmark::benchmark)
target_compile_definitions(qp_cold_file_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}"
  QM_BENCH_SCRIPT_200="${CMAKE_CURRENT_LIST_DIR}/data/script-200.qmx"
  QM_BENCH_SCRIPT_MAKER="$<TARGET_FILE:qp_bench_script_maker>")
add_dependencies(qp_cold_file_bench qp_bench_script_maker)
# Its children measure the program's own start-up: linked as the program is.
qm_link_as_program(qp_cold_file_bench)
