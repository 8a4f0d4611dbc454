qm_add_bench(qm_find_bench ${CMAKE_CURRENT_LIST_DIR}/QMFindBench.cpp qm_aids qm_script)
# The aids suite's script with every standard element.
target_include_directories(qm_find_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/script
                           ${CMAKE_CURRENT_LIST_DIR}/../tests/aids)

# The Format Assistant's checks over the same script.
qm_add_bench(qm_format_assistant_bench ${CMAKE_CURRENT_LIST_DIR}/QMFormatAssistantBench.cpp qm_aids qm_script)
target_include_directories(qm_format_assistant_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/script
                           ${CMAKE_CURRENT_LIST_DIR}/../tests/aids)
