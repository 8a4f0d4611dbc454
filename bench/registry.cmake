qm_add_bench(qm_registry_bench ${CMAKE_CURRENT_LIST_DIR}/QMRegistryStoreBench.cpp qm_os)
