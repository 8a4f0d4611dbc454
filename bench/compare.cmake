# Script compare: two 120-page drafts that differ in 50 places.
qm_add_bench(qm_compare_bench ${CMAKE_CURRENT_LIST_DIR}/QMCompareBench.cpp qm_reports)
target_include_directories(qm_compare_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/reports)
