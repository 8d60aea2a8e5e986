# The suite under Wine, for the Windows build (see CMakeLists.txt).
add_executable(conformance_win32 conformance_test.cpp win32_driver.cpp)
target_link_libraries(conformance_win32 PRIVATE hc_platform hc_frontend_win32 GTest::gtest oleacc oleaut32 ole32 uuid)
target_include_directories(conformance_win32 PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32)
# One run of the whole suite, alone on the display: its keys and clicks go to the window in front.
add_test(NAME ${HC_TEST_PREFIX}conformance.win32 COMMAND conformance_win32)
set_tests_properties(${HC_TEST_PREFIX}conformance.win32 PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
