# The Windows build's setting up, before any target: the cross toolchain must be in use, GoogleTest is built
# from Debian's sources (nothing is downloaded), and every program a test or CMake runs goes through Wine
# in the build's own prefix.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  message(FATAL_ERROR "HC_FRONTEND=win32 cross-builds for Windows: configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake")
endif()

set(HC_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the Windows tests run in")
set(HC_WINE_PREFIX_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/wine-prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

include(FetchContent)
set(googletest_source /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${googletest_source}: install Debian's googletest")
endif()
FetchContent_Declare(googletest SOURCE_DIR ${googletest_source})
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(googletest)
include(GoogleTest)

# libxml2 for the help viewer, from Debian's source of the version the desktop build links (debian-source
# unpacks it), built as a static library with only what an HTML parser needs (and threads: without them
# this version does not build for Windows).
set(HC_LIBXML2_SOURCE ${CMAKE_BINARY_DIR}/sources/libxml2 CACHE PATH
    "libxml2's sources (platform/win32/debian-source libxml2 DIR unpacks them)")
if(NOT EXISTS ${HC_LIBXML2_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "libxml2's sources are not in ${HC_LIBXML2_SOURCE}: run "
                      "${CMAKE_CURRENT_LIST_DIR}/debian-source libxml2 ${HC_LIBXML2_SOURCE}")
endif()
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
foreach(feature C14N CATALOG DEBUG DOCB FTP HTTP ICONV ISO8859X LEGACY LZMA MODULES PATTERN PROGRAMS PYTHON
                READER REGEXPS SCHEMAS SCHEMATRON TESTS VALID WRITER XINCLUDE XPATH XPTR ZLIB)
  set(LIBXML2_WITH_${feature} OFF CACHE BOOL "" FORCE)
endforeach()
set(LIBXML2_WITH_THREADS ON CACHE BOOL "" FORCE)
FetchContent_Declare(libxml2 SOURCE_DIR ${HC_LIBXML2_SOURCE})
FetchContent_MakeAvailable(libxml2)
# Its own warnings are not ours.
target_compile_options(LibXml2 PRIVATE -w)

# After the game's folders: the Windows programs' resources, the packages and the tests under Wine.
set(HC_FRONTEND_FINISH ${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
