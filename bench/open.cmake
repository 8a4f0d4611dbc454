qp_add_gui_bench(qp_open_bench ${CMAKE_CURRENT_LIST_DIR}/QPOpenScriptBench.cpp qp_platform qm_xml qm_production)
target_compile_definitions(qp_open_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")
target_compile_definitions(qp_open_bench PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
