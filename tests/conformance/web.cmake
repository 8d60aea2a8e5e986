# The suite in the page, for the browser build (see CMakeLists.txt).
# The page's build has no GoogleTest of its own: Debian's sources, built with Emscripten.
include(FetchContent)
FetchContent_Declare(googletest SOURCE_DIR /usr/src/googletest)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(googletest)
# The suite in the page (conformance.html beside it, web_driver.cpp); the browser tests run it in headless
# chromium. It waits in its modal windows and boxes through Asyncify everywhere: the list of the game's
# functions that wait does not name the suite's.
add_executable(conformance_web conformance_test.cpp web_driver.cpp)
target_link_libraries(conformance_web PRIVATE hc_platform hc_frontend_web GTest::gtest)
target_include_directories(conformance_web PRIVATE ${PROJECT_SOURCE_DIR}/platform/web)
target_link_options(conformance_web PRIVATE -sEXPORT_NAME=createConformance)
set_target_properties(conformance_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/conformance
                      HC_ASYNCIFY_EVERYWHERE ON)
add_dependencies(conformance_web site)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/conformance.html ${CMAKE_BINARY_DIR}/conformance/conformance.html
               COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/conformance.js ${CMAKE_BINARY_DIR}/conformance/conformance.js
               COPYONLY)
