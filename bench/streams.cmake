qm_add_bench(qm_streams_bench ${CMAKE_CURRENT_LIST_DIR}/QMStreamsBench.cpp qm_foundation)
