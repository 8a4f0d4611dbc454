qm_add_bench(qm_reports_bench ${CMAKE_CURRENT_LIST_DIR}/QMReportsBench.cpp qm_reports qm_production qp_platform)
