# The browser build's setting up: Emscripten leaves C++ exceptions off unless asked; the layer reports file
# errors with them. Only the files that catch one are built to catch: Emscripten's exceptions make every call
# that an exception may pass a round trip through the page's script, which costs the start and the size of
# every other function. An exception thrown elsewhere still reaches the nearest catch, without running the
# destructors of the frames it leaves on its way (on these error paths, a few bytes are not freed). The
# program is linked to catch.
set(hc_catching_sources app/splash_picture.cpp board/main_glyphs.cpp platform/form_create.cpp)
add_link_options(-fexceptions)
# A catch in any other file of the program would catch nothing: the build stops until it is listed above.
file(GLOB hc_program_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/board/*.cpp ${PROJECT_SOURCE_DIR}/levels/*.cpp
  ${PROJECT_SOURCE_DIR}/victory/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/platform/web/*.cpp ${PROJECT_SOURCE_DIR}/platform/web/*.h)
foreach(source ${hc_program_sources})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${source} catches REGEX "catch *\\(")
  list(FIND hc_catching_sources ${source} listed)
  if(catches AND listed EQUAL -1)
    message(FATAL_ERROR "${source} catches an exception: platform/web/setup.cmake lists the files that do")
  endif()
endforeach()
# Called once the game's folders are in (site.cmake): each of those files is built to catch.
function(hc_build_catching_sources)
  foreach(source ${hc_catching_sources})
    get_filename_component(folder ${PROJECT_SOURCE_DIR}/${source} DIRECTORY)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${folder} APPEND PROPERTY COMPILE_OPTIONS
                 -fexceptions)
  endforeach()
endfunction()

# After the game's folders: the site around the program.
set(HC_FRONTEND_FINISH ${CMAKE_CURRENT_LIST_DIR}/site.cmake)
