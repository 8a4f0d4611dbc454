# The text window from a key press to the repainted window, on the X server
# it is started under (xvfb-run); its own main makes the widget application.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(qp_text_window_bench ${CMAKE_CURRENT_LIST_DIR}/QPTxWindowBench.cpp)
target_link_libraries(qp_text_window_bench PRIVATE qp_platform Qt6::Widgets benchmark::benchmark)
target_compile_definitions(qp_text_window_bench PRIVATE QM_SOURCE_DATA_DIR="${QM_SOURCE_DATA_DIR}")
