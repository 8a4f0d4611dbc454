# A generated plain-text screenplay imported into a new script.
qm_add_bench(qm_text_import_bench ${CMAKE_CURRENT_LIST_DIR}/QMTextImportBench.cpp qm_app qm_engine qm_document
  qm_testsupport)
target_include_directories(qm_text_import_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/document)
