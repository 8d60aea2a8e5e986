# The browser build's setting up: Emscripten leaves C++ exceptions off unless asked; the layer reports file
# errors with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# After the game's folders: the site around the program.
set(HC_FRONTEND_FINISH ${CMAKE_CURRENT_LIST_DIR}/site.cmake)
