qm_add_bench(qm_reports_bench ${CMAKE_CURRENT_LIST_DIR}/QMReportsBench.cpp qm_reports qm_production qp_platform)
# From a report dialog's OK to the report's window, in the program's own
# main window (off screen); its own main makes the widget application.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(qp_report_window_bench ${CMAKE_CURRENT_LIST_DIR}/QPReportWindowBench.cpp)
target_link_libraries(qp_report_window_bench PRIVATE qp_app Qt6::Widgets benchmark::benchmark)
