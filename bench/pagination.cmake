qm_add_bench(qm_pagination_bench ${CMAKE_CURRENT_LIST_DIR}/QMPaginationBench.cpp qm_production qp_platform)
target_compile_definitions(qm_pagination_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")
qm_add_bench(qm_typing_places_bench ${CMAKE_CURRENT_LIST_DIR}/QMTypingPlacesBench.cpp qm_production qm_aids qp_platform qm_testsupport)
target_compile_definitions(qm_typing_places_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")
