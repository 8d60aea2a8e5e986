# The Windows packages, after the programs are built (target windows-packages): a folder staged with what a
# player gets, HueCracker-VERSION-win64.zip of it, and HueCracker-VERSION-setup.exe made from it with NSIS.
# Run as a script: cmake -DSTAGE=... -DZIP=... -DNSI=... -DMAKENSIS=... -P packages.cmake
# The zip holds the folder itself, so that unpacking it gives one folder of the game.
file(REMOVE ${ZIP})
get_filename_component(stage_parent ${STAGE} DIRECTORY)
get_filename_component(stage_name ${STAGE} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${stage_name}
                WORKING_DIRECTORY ${stage_parent} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "the zip could not be made")
endif()
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${NSI} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "makensis failed")
endif()
