# The main window on the screens users have: one program, run once on each screen
# size through the offscreen platform's screen description.
add_executable(velmar_screen_tests ${CMAKE_CURRENT_LIST_DIR}/window_screen_test.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/toolwindowopeners.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/toolwindow_place_test.cpp)
target_link_libraries(velmar_screen_tests PRIVATE velmar_test_main_gui velmar_shell_ui velmar_app_compose
                                                  velmar_window_fixture)
target_compile_definitions(velmar_screen_tests PRIVATE VELMAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                       VELMAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
foreach(screen 1366x768 1600x900)
  gtest_discover_tests(velmar_screen_tests TEST_PREFIX "${screen}:" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_${screen}.json")
endforeach()

# Every tool window's texts whole on the same two screens.
add_executable(velmar_screen_text_tests ${CMAKE_CURRENT_LIST_DIR}/whole_text_test.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/toolwindowopeners.cpp)
target_link_libraries(velmar_screen_text_tests PRIVATE velmar_test_main_gui velmar_shell_ui velmar_app_compose
                                                       velmar_window_fixture)
foreach(screen 1366x768 1600x900)
  gtest_discover_tests(velmar_screen_text_tests TEST_PREFIX "${screen}:" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_${screen}.json")
endforeach()

# Which window is in front, read back from a real window manager: the program's
# windows on an X server of their own under openbox (under_wm.sh), on the same two
# screens. Every test is a case of its own, the walks over every window one case a
# share of the windows (the Top buttons' walk a share and a block of the presses), a
# test over several windows or ways one case a window or a way, each on a display of
# its own, so that they run side by side.
# Each case counts as two of ctest's jobs: its X server and window manager run beside
# the program, and forty cases started at once on a loaded machine missed the
# window manager's answers.
add_executable(velmar_stacking_tests ${CMAKE_CURRENT_LIST_DIR}/stacking_wm_test.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/toolwindowopeners.cpp)
target_link_libraries(velmar_stacking_tests PRIVATE velmar_test_main_gui velmar_shell_ui velmar_app_compose
                                                    velmar_window_fixture)
set_target_properties(velmar_stacking_tests PROPERTIES CROSSCOMPILING_EMULATOR
                                                       "bash;${CMAKE_CURRENT_LIST_DIR}/under_wm.sh")
foreach(screen 1366x768 1600x900)
  gtest_discover_tests(velmar_stacking_tests TEST_PREFIX "${screen}:" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VELMAR_SCREEN=${screen}" TIMEOUT 600 PROCESSORS 2)
endforeach()
