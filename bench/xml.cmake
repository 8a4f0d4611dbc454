qm_add_bench(qm_xml_bench ${CMAKE_CURRENT_LIST_DIR}/QMXMLDocumentBench.cpp qm_xml qm_engine)
