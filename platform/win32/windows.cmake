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

# What the game reads beside it, as the packages lay it out: bin/ runs as the installed folder does.
set(hc_runtime_files IMAGE.BMP Image2.bmp IMAGE@2x.BMP Image2@2x.bmp HueCracker.HLP)
set(hc_font /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
foreach(file ${hc_runtime_files})
  configure_file(${PROJECT_SOURCE_DIR}/resources/runtime/${file} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
endforeach()
configure_file(${hc_font} ${CMAKE_BINARY_DIR}/bin/ipagp.ttf COPYONLY)


# ---- The packages ---------------------------------------------------------------------------------------
# What a player gets, in one folder: the two programs (stripped), the files the game reads, the shipped
# Japanese face and the licences.
set(HC_STAGE ${CMAKE_BINARY_DIR}/stage/HueCracker)
set(HC_ZIP_FILE ${CMAKE_BINARY_DIR}/HueCracker-${PROJECT_VERSION}-win64.zip)
set(HC_SETUP_FILE ${CMAKE_BINARY_DIR}/HueCracker-${PROJECT_VERSION}-setup.exe)
set(HC_ICON ${PROJECT_SOURCE_DIR}/resources/icon/huecracker.ico)
set(hc_package_files huecracker.exe huecracker-help.exe ${hc_runtime_files} ipagp.ttf LICENSE.txt
    IPA_Font_License.txt)
set(HC_NSIS_FILES "")
set(HC_NSIS_DELETES "")
foreach(file ${hc_package_files})
  string(APPEND HC_NSIS_FILES "  File \"${HC_STAGE}/${file}\"\n")
  string(APPEND HC_NSIS_DELETES "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/huecracker.nsi.in ${CMAKE_BINARY_DIR}/huecracker.nsi @ONLY)
find_program(HC_MAKENSIS makensis REQUIRED)
set(stage_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HC_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_STAGE}
  COMMAND ${CMAKE_STRIP} -o ${HC_STAGE}/huecracker.exe $<TARGET_FILE:huecracker>
  COMMAND ${CMAKE_STRIP} -o ${HC_STAGE}/huecracker-help.exe $<TARGET_FILE:huecracker-help>
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_font} ${HC_STAGE}/ipagp.ttf
  # Windows' own editors read a licence with CR LF line ends.
  COMMAND sed -e "s/$/\\r/" ${PROJECT_SOURCE_DIR}/LICENSE > ${HC_STAGE}/LICENSE.txt
  COMMAND sed -e "s/$/\\r/" /usr/share/doc/fonts-ipafont-gothic/copyright > ${HC_STAGE}/IPA_Font_License.txt)
foreach(file ${hc_runtime_files})
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/runtime/${file}
       ${HC_STAGE}/${file})
endforeach()
add_custom_command(OUTPUT ${HC_ZIP_FILE} ${HC_SETUP_FILE}
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${HC_STAGE} -DZIP=${HC_ZIP_FILE} -DNSI=${CMAKE_BINARY_DIR}/huecracker.nsi
          -DMAKENSIS=${HC_MAKENSIS} -P ${PROJECT_SOURCE_DIR}/packaging/windows/packages.cmake
  DEPENDS huecracker huecracker-help ${CMAKE_BINARY_DIR}/huecracker.nsi ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/packaging/windows/packages.cmake
  VERBATIM)
add_custom_target(windows-packages ALL DEPENDS ${HC_ZIP_FILE} ${HC_SETUP_FILE})

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
