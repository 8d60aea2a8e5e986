# The browser build's setting up: Emscripten leaves C++ exceptions off unless asked; the layer reports file
# errors with them. Only the functions that catch one are built to catch: Emscripten's exceptions make every
# call that an exception may pass a round trip through the page's script, which costs the start and the size
# of every other function. An exception thrown elsewhere still reaches the nearest of them, without running
# the destructors of the frames it leaves on its way (on these error paths, a few bytes are not freed).
# Each is named as the compiler names it:
#   TSplashScreen::TSplashScreen (app/Splash.cpp), the splash without its picture;
#   LoadGlyph (board/main_form.cpp), a button without its glyph;
#   TForm::DoCreate (platform/form.cpp), a window's OnCreate reporting its error.
set(hc_catch_sites
  _ZN13TSplashScreenC1EPN3vcl10TComponentE
  _ZN13TSplashScreenC2EPN3vcl10TComponentE
  _ZN12_GLOBAL__N_19LoadGlyphEPN3vcl7TBitmapERKNSt3__212basic_stringIcNS3_11char_traitsIcEENS3_9allocatorIcEEEE
  _ZN3vcl5TForm8DoCreateEv)
# A catch anywhere else in the program would catch nothing: the build stops until it is listed here.
set(hc_catch_files app/Splash.cpp board/main_form.cpp platform/form.cpp)
file(GLOB hc_program_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/board/*.cpp ${PROJECT_SOURCE_DIR}/levels/*.cpp
  ${PROJECT_SOURCE_DIR}/victory/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/platform/web/*.cpp ${PROJECT_SOURCE_DIR}/platform/web/*.h)
foreach(source ${hc_program_sources})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${source} catches REGEX "catch *\\(")
  list(LENGTH catches count)
  list(FIND hc_catch_files ${source} listed)
  if((listed EQUAL -1 AND count GREATER 0) OR (NOT listed EQUAL -1 AND NOT count EQUAL 1))
    message(FATAL_ERROR "${source} catches ${count} time(s): platform/web/setup.cmake lists the functions "
                        "that catch (one each in ${hc_catch_files})")
  endif()
endforeach()
list(JOIN hc_catch_sites "," hc_catch_sites)
add_compile_options("SHELL:-sEXCEPTION_CATCHING_ALLOWED=[${hc_catch_sites}]")
add_link_options("SHELL:-sEXCEPTION_CATCHING_ALLOWED=[${hc_catch_sites}]")

# After the game's folders: the site around the program.
set(HC_FRONTEND_FINISH ${CMAKE_CURRENT_LIST_DIR}/site.cmake)
