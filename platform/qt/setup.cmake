# The desktop build's setting up: Qt 6 Widgets, and GoogleTest for the tests.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()

# After the game's folders: the picture generator and the built-in pictures, the benchmarks, the tests and
# the install rules.
set(HC_FRONTEND_FINISH ${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)
