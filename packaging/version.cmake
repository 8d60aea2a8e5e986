# The version record as a generated header (hc_version), for every front end.
# Version figures of the game, shared by the Windows version record and the Linux metadata header. The file
# version is the game's own, fixed figure; the product version is the release's (CONTRIBUTING.md).
set(HC_FILE_VERSION 0.2.0.0)
set(HC_PRODUCT_VERSION ${PROJECT_VERSION}.0)
set(HC_VERSION_COMMENT "初めてのゲーム")
set(HC_VERSION_LOCALE ja_JP)
set(HC_VERSION_CODEPAGE 932)
string(REPLACE "." "," HC_FILE_VERSION_COMMAS ${HC_FILE_VERSION})
string(REPLACE "." "," HC_PRODUCT_VERSION_COMMAS ${HC_PRODUCT_VERSION})

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/huecracker_version.h @ONLY)
add_library(hc_version INTERFACE)
target_include_directories(hc_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

