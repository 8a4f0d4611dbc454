qp_add_gui_bench(qp_pdf_export_bench ${CMAKE_CURRENT_LIST_DIR}/QPPDFExportBench.cpp qp_platform qm_production qm_testsupport)
qp_add_gui_bench(qp_script_pdf_export_bench ${CMAKE_CURRENT_LIST_DIR}/QPScriptPDFExportBench.cpp qp_platform qm_production qm_xml qm_testsupport)
target_compile_definitions(qp_script_pdf_export_bench PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Qt's PDF writer beside Cairo's PDF surface, given the same pages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QP_BENCH_CAIRO IMPORTED_TARGET cairo cairo-ft cairo-pdf)
if(QP_BENCH_CAIRO_FOUND)
  qp_add_gui_bench(qp_pdf_writer_bench ${CMAKE_CURRENT_LIST_DIR}/QPPDFWriterBench.cpp qp_platform qm_testsupport
    PkgConfig::QP_BENCH_CAIRO)
endif()
