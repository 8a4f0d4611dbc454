# Typing into a script with its index cards shown, against typing without
# them; the script is built with the commands suite's helpers.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(qp_scene_pane_typing_bench ${CMAKE_CURRENT_LIST_DIR}/QPScenePaneTypingBench.cpp)
target_link_libraries(qp_scene_pane_typing_bench PRIVATE qp_views qm_testsupport Qt6::Widgets benchmark::benchmark)
target_include_directories(qp_scene_pane_typing_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/commands/handlers
                           ${CMAKE_SOURCE_DIR}/tests/document ${CMAKE_SOURCE_DIR}/tests/text ${CMAKE_SOURCE_DIR}/tests/script)
