qm_add_bench(qm_typefill_bench ${CMAKE_CURRENT_LIST_DIR}/QMTypefillBench.cpp qm_aids qm_script)
# The aids suite's real script with every standard element.
target_include_directories(qm_typefill_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/script
                           ${CMAKE_CURRENT_LIST_DIR}/../tests/aids)
