# The Windows build's programs, tests and packages, after every folder is added.

# The game: its icon MAINICON and version record (packaging/huecracker.rc.in), the programs' manifest and
# the built-in pictures are resources of the executable. The resource script names its icon without a
# folder, so the icon goes beside it.
set(rc_dir ${CMAKE_BINARY_DIR}/rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/huecracker.rc.in ${rc_dir}/huecracker.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/icon/huecracker.ico ${rc_dir}/huecracker.ico COPYONLY)
file(CONFIGURE OUTPUT ${rc_dir}/manifest.rc CONTENT "1 24 \"${CMAKE_CURRENT_LIST_DIR}/huecracker.manifest\"\n")
target_sources(huecracker PRIVATE ${rc_dir}/huecracker.rc ${rc_dir}/manifest.rc)
set_target_properties(huecracker PROPERTIES WIN32_EXECUTABLE TRUE)
target_link_options(huecracker PRIVATE -municode)

add_subdirectory(${PROJECT_SOURCE_DIR}/app/helpviewer ${CMAKE_BINARY_DIR}/app/helpviewer)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/help ${CMAKE_BINARY_DIR}/platform/win32/help)

# What the game reads beside it, as the packages lay it out: bin/ runs as the installed folder does.
set(hc_runtime_files IMAGE.BMP Image2.bmp IMAGE@2x.BMP Image2@2x.bmp HueCracker.HLP)
set(hc_font /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
foreach(file ${hc_runtime_files})
  configure_file(${PROJECT_SOURCE_DIR}/resources/runtime/${file} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
endforeach()
configure_file(${hc_font} ${CMAKE_BINARY_DIR}/bin/ipagp.ttf COPYONLY)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
