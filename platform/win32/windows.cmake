# The Windows build's programs beyond the game, its tests and its packages, after every folder is added.
add_subdirectory(${PROJECT_SOURCE_DIR}/app/helpviewer ${CMAKE_BINARY_DIR}/app/helpviewer)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/help ${CMAKE_BINARY_DIR}/platform/win32/help)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
# The window classes of this front end are not written yet: the game itself is built only on request.
set_target_properties(huecracker PROPERTIES EXCLUDE_FROM_ALL TRUE)
