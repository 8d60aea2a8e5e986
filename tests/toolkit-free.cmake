# The tests that need no toolkit (the raster operations, the rules, canvases, bitmaps and image lists, the
# help document), listed once for a build that runs them beside its own front end's tests, as the Windows
# build does under Wine: its tests set HC_TEST_PREFIX and include this ("windows." gives windows.raster.*).
# The desktop build runs the same sources in their areas' folders.
set(hc_tests ${CMAKE_CURRENT_LIST_DIR})

# Linked with the raster target only, as in the desktop build.
add_executable(toolkit_free_raster_test ${hc_tests}/platform/raster_test.cpp)
target_link_libraries(toolkit_free_raster_test PRIVATE hc_raster GTest::gtest_main)
gtest_discover_tests(toolkit_free_raster_test TEST_PREFIX "${HC_TEST_PREFIX}raster." DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

add_executable(toolkit_free_rules_test ${hc_tests}/board/rules_test.cpp ${hc_tests}/board/spoken_test.cpp)
target_link_libraries(toolkit_free_rules_test PRIVATE hc_judge hc_codes GTest::gtest_main)
gtest_discover_tests(toolkit_free_rules_test TEST_PREFIX "${HC_TEST_PREFIX}rules." DISCOVERY_MODE PRE_TEST
  NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# Canvases, bitmaps and image lists, which need no window.
add_executable(toolkit_free_graphics_test ${hc_tests}/platform/graphics_test.cpp)
target_link_libraries(toolkit_free_graphics_test PRIVATE hc_platform GTest::gtest_main)
gtest_discover_tests(toolkit_free_graphics_test TEST_PREFIX "${HC_TEST_PREFIX}graphics." DISCOVERY_MODE PRE_TEST
  NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# Reading BMP files: the committed corpus of broken and good files, and names that are no file.
add_executable(toolkit_free_bitmap_test ${hc_tests}/platform/bitmap_corpus_test.cpp)
target_link_libraries(toolkit_free_bitmap_test PRIVATE hc_platform GTest::gtest_main)
target_compile_definitions(toolkit_free_bitmap_test PRIVATE HC_BAD_BMP_DIR="${hc_tests}/data/bad-bmp")
gtest_discover_tests(toolkit_free_bitmap_test TEST_PREFIX "${HC_TEST_PREFIX}bitmap." DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# The help document, where the build has a help viewer.
if(TARGET hc_helpdoc)
  add_subdirectory(${hc_tests}/app/helpdoc ${CMAKE_CURRENT_BINARY_DIR}/helpdoc)
endif()

# The layer's conformance suite on the headless front end, and on the build's own where it has a driver.
add_subdirectory(${hc_tests}/conformance ${CMAKE_CURRENT_BINARY_DIR}/conformance)
