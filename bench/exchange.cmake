qp_add_gui_bench(qp_export_bench ${CMAKE_CURRENT_LIST_DIR}/QPExportBench.cpp qp_platform qm_exchange qm_production
  qm_testsupport)
