qm_add_bench(qm_key_typing_bench ${CMAKE_CURRENT_LIST_DIR}/QMTxKeyTypingBench.cpp qm_text)
