qm_add_bench(qm_scene_table_bench ${CMAKE_CURRENT_LIST_DIR}/QMSceneTableBench.cpp qm_views qm_production qp_platform)
