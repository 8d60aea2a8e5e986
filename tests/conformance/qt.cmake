# The suite on Qt's offscreen platform, for the desktop build (see CMakeLists.txt).

# Nothing of the build's own front end is linked into the headless run: it runs where Qt is not installed.
target_link_options(conformance_headless PRIVATE LINKER:--as-needed)

# The entry of the layer's window tests: a headless Qt application with the layer started around the suite.
add_executable(conformance_qt conformance_test.cpp qt_driver.cpp ${PROJECT_SOURCE_DIR}/tests/platform/main.cpp)
target_link_libraries(conformance_qt PRIVATE hc_platform hc_frontend_qt_widgets Qt6::Test GTest::gtest)
gtest_discover_tests(conformance_qt TEST_PREFIX "conformance.qt." DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 60)
# What the shared classes draw, again on a screen of twice the pixel density.
gtest_discover_tests(conformance_qt TEST_PREFIX "conformance.qt.2x." TEST_FILTER "Faces.*" DISCOVERY_MODE PRE_TEST
  NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 60)
