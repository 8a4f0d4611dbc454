qm_add_bench(qm_typing_bench ${CMAKE_CURRENT_LIST_DIR}/TxTypingBench.cpp qm_engine)
