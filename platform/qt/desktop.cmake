# The desktop build around its programs: the picture generator and the pictures built into the program, the
# benchmarks and the tests, and the install rules.
add_subdirectory(tools)
add_subdirectory(resources)
# The built-in pictures are linked, their Qt usage not: the program's own sources see no Qt header.
target_link_libraries(huecracker PRIVATE $<LINK_ONLY:hc_resources>)
if(BUILD_TESTING)
  add_subdirectory(bench)
  add_subdirectory(tests)
endif()
add_subdirectory(packaging)
