# The browser site: the program, the page, the files the game reads and the web font, as static files in
# ${CMAKE_BINARY_DIR}/site that any web server can publish.
hc_build_catching_sources()
set(HC_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# Debian's Python, which has Debian's fontTools; another python3 on the PATH may not.
find_program(HC_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(hc_web ${PROJECT_SOURCE_DIR}/platform/web)
# The tools that write the site's generated files.
set(hc_site_tools ${PROJECT_SOURCE_DIR}/tools/site)

# A new list of the functions that wait links the program again, and a list that names a function the
# program no longer has fails the link: Asyncify would leave a wait of that function's callers out.
if(NOT HC_ASYNCIFY_TRACE)
  set_property(TARGET huecracker APPEND PROPERTY LINK_DEPENDS ${hc_web}/asyncify-only.txt)
  set_property(TARGET huecracker PROPERTY RULE_LAUNCH_LINK
               "${HC_SYSTEM_PYTHON} ${hc_site_tools}/asyncify_link.py ${hc_web}/asyncify-only.txt")
endif()

# The page's files as the site has them; its modules (below) are bundled into one start.js.
set(hc_page_files index.html desk.css help.html help.js help.css)
set(hc_page_modules start.js desk.js elements.js windows.js menus.js keyboard.js bridge.js services.js
    fit.js touch.js offline.js)
set(hc_runtime_files IMAGE.BMP Image2.bmp HueCracker.HLP IMAGE@2x.BMP Image2@2x.bmp)
set(hc_site_outputs)
foreach(file ${hc_page_files})
  list(APPEND hc_page_inputs ${hc_web}/page/${file})
  list(APPEND hc_site_outputs ${HC_SITE_DIR}/${file})
endforeach()
list(APPEND hc_site_inputs ${hc_page_inputs})
foreach(file ${hc_runtime_files})
  list(APPEND hc_site_inputs ${PROJECT_SOURCE_DIR}/resources/runtime/${file})
  list(APPEND hc_site_outputs ${HC_SITE_DIR}/${file})
endforeach()
list(APPEND hc_site_inputs ${PROJECT_SOURCE_DIR}/resources/icon/huecracker-32.png)
list(APPEND hc_site_outputs ${HC_SITE_DIR}/icon.png)

add_custom_command(OUTPUT ${hc_site_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_page_inputs} ${HC_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/runtime/IMAGE.BMP
          ${PROJECT_SOURCE_DIR}/resources/runtime/Image2.bmp ${PROJECT_SOURCE_DIR}/resources/runtime/HueCracker.HLP
          ${PROJECT_SOURCE_DIR}/resources/runtime/IMAGE@2x.BMP ${PROJECT_SOURCE_DIR}/resources/runtime/Image2@2x.bmp
          ${HC_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icon/huecracker-32.png ${HC_SITE_DIR}/icon.png
  DEPENDS ${hc_site_inputs}
  COMMENT "Assembling the site's page and files")

# The messages the program and the page share, written for the page from the program's header, once the
# program's calls of the page and the page's calls of the program are found to be those its lists name.
set(hc_modules_dir ${CMAKE_BINARY_DIR}/page-modules)
file(GLOB hc_web_sources CONFIGURE_DEPENDS ${hc_web}/*.cpp)
file(GLOB hc_page_scripts CONFIGURE_DEPENDS ${hc_web}/page/*.js)
add_custom_command(OUTPUT ${hc_modules_dir}/protocol.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${hc_modules_dir}
  COMMAND ${HC_SYSTEM_PYTHON} ${hc_site_tools}/protocol.py ${hc_web}/protocol.h ${hc_modules_dir}/protocol.js
          --program ${hc_web_sources} --page ${hc_page_scripts}
  DEPENDS ${hc_site_tools}/protocol.py ${hc_web}/protocol.h ${hc_web_sources} ${hc_page_scripts}
  COMMENT "Writing the page's protocol.js")

# The Japanese web fonts, each cut to the characters it shows: the game's page, every text of the game's
# sources, the layer's and the page's; the help page, the help file's and its own. The game's start waits for
# its font only, which the help file's many characters would more than double.
file(GLOB hc_font_texts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/board/*.cpp ${PROJECT_SOURCE_DIR}/levels/*.cpp
  ${PROJECT_SOURCE_DIR}/victory/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${hc_web}/*.cpp ${hc_web}/page/*)
set(hc_help_font_texts ${PROJECT_SOURCE_DIR}/resources/runtime/HueCracker.HLP ${hc_web}/page/help.html
    ${hc_web}/page/help.js)
set(hc_font /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
add_custom_command(OUTPUT ${HC_SITE_DIR}/hcgothic.woff2
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR}
  COMMAND ${HC_SYSTEM_PYTHON} ${hc_site_tools}/webfont.py ${hc_font} ${HC_SITE_DIR}/hcgothic.woff2 ${hc_font_texts}
  DEPENDS ${hc_site_tools}/webfont.py ${hc_font_texts}
  COMMENT "Cutting the Japanese web font to the characters the game shows")
add_custom_command(OUTPUT ${HC_SITE_DIR}/hchelp.woff2
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR}
  COMMAND ${HC_SYSTEM_PYTHON} ${hc_site_tools}/webfont.py ${hc_font} ${HC_SITE_DIR}/hchelp.woff2 ${hc_help_font_texts}
  DEPENDS ${hc_site_tools}/webfont.py ${hc_help_font_texts}
  COMMENT "Cutting the Japanese web font to the characters the help shows")

# The built-in pictures at twice the pixels, in the site's res/ folder, listed in res/dense.json, for the page to
# fetch on a dense screen only (those at 1x are built into the program).
file(GLOB hc_glyphs_2x CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/glyphs/*@2x.bmp)
set(hc_dense)
set(hc_dense_names)
foreach(file ${hc_glyphs_2x} ${PROJECT_SOURCE_DIR}/resources/splash@2x.bmp)
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/resources ${file})
  add_custom_command(OUTPUT ${HC_SITE_DIR}/res/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${HC_SITE_DIR}/res/${name}
    DEPENDS ${file})
  list(APPEND hc_dense ${HC_SITE_DIR}/res/${name})
  list(APPEND hc_dense_names "\"${name}\"")
endforeach()
list(JOIN hc_dense_names ", " hc_dense_names)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/dense.json CONTENT "[${hc_dense_names}]\n")
add_custom_command(OUTPUT ${HC_SITE_DIR}/res/dense.json
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/dense.json ${HC_SITE_DIR}/res/dense.json
  DEPENDS ${CMAKE_BINARY_DIR}/dense.json)
list(APPEND hc_dense ${HC_SITE_DIR}/res/dense.json)

# The program: optimised for size after Emscripten has linked it for speed (platform/web/CMakeLists.txt), with
# the features it was built with.
# The build that lists the waiting functions keeps the program as Asyncify saw it, with its names.
find_program(HC_WASM_OPT wasm-opt REQUIRED)
if(HC_ASYNCIFY_TRACE)
  set(hc_optimise ${CMAKE_COMMAND} -E copy)
  set(hc_optimised_to)
else()
  set(hc_optimise ${HC_WASM_OPT} -Oz --mvp-features --enable-mutable-globals --enable-bulk-memory)
  set(hc_optimised_to -o)
endif()
add_custom_command(OUTPUT ${HC_SITE_DIR}/huecracker.wasm ${hc_modules_dir}/huecracker.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR} ${hc_modules_dir}
  COMMAND ${hc_optimise} $<TARGET_FILE_DIR:huecracker>/huecracker.wasm
          ${hc_optimised_to} ${HC_SITE_DIR}/huecracker.wasm
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:huecracker> ${hc_modules_dir}
  DEPENDS huecracker
  COMMENT "Optimising the program into the site")

# The page's modules, protocol.js and the program's loader as one module graph, bundled into start.js, so that
# the page's start waits on one script rather than on a dozen. Nearly all of it runs during the start, so its
# first line asks the browser to compile all of it at once as it arrives (Chromium's compile hint) rather than
# each function again at its first call. esbuild comes from the npm registry as the lock file pins it.
set(hc_bundler ${CMAKE_BINARY_DIR}/bundler)
add_custom_command(OUTPUT ${hc_bundler}/node_modules/.installed-lock.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${hc_bundler}
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_site_tools}/package.json ${hc_site_tools}/package-lock.json ${hc_bundler}
  COMMAND ${CMAKE_COMMAND} -E chdir ${hc_bundler} npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_bundler}/package-lock.json ${hc_bundler}/node_modules/.installed-lock.json
  DEPENDS ${hc_site_tools}/package.json ${hc_site_tools}/package-lock.json
  COMMENT "Installing the page's bundler")
set(hc_module_inputs)
set(hc_module_copies)
foreach(file ${hc_page_modules})
  list(APPEND hc_module_inputs ${hc_web}/page/${file})
  list(APPEND hc_module_copies ${hc_modules_dir}/${file})
endforeach()
add_custom_command(OUTPUT ${hc_module_copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${hc_modules_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_module_inputs} ${hc_modules_dir}
  DEPENDS ${hc_module_inputs})
add_custom_command(OUTPUT ${HC_SITE_DIR}/start.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR}
  COMMAND ${hc_bundler}/node_modules/.bin/esbuild ${hc_modules_dir}/start.js --bundle --format=esm --minify
          "--banner:js=//# allFunctionsCalledOnLoad"
          --target=es2020 --legal-comments=none --log-level=warning --outfile=${HC_SITE_DIR}/start.js
  DEPENDS ${hc_bundler}/node_modules/.installed-lock.json ${hc_module_copies} ${hc_modules_dir}/protocol.js
          ${hc_modules_dir}/huecracker.js
  COMMENT "Bundling the page's modules and the program's loader into start.js")

# ---- Home screen and offline ----------------------------------------------------------------------------
# The manifest with its icons, and the service worker that keeps the site's files for playing with no network:
# written after every build from the list of the site's files, under a version made from their contents (its
# registration, offline.js, is one of the page's modules).
set(hc_offline_inputs ${hc_web}/page/huecracker.webmanifest
    ${PROJECT_SOURCE_DIR}/resources/icon/huecracker-192.png ${PROJECT_SOURCE_DIR}/resources/icon/huecracker-512.png)
set(hc_offline_files)
foreach(input ${hc_offline_inputs})
  get_filename_component(file ${input} NAME)
  list(APPEND hc_offline_files ${file})
  list(APPEND hc_offline_outputs ${HC_SITE_DIR}/${file})
endforeach()
add_custom_command(OUTPUT ${hc_offline_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${hc_offline_inputs} ${HC_SITE_DIR}
  DEPENDS ${hc_offline_inputs}
  COMMENT "Copying the site's manifest and its icons")
# Kept at install: what every screen needs; and on a dense screen the pictures at twice the pixels too.
set(hc_kept_files ${hc_page_files} start.js IMAGE.BMP Image2.bmp HueCracker.HLP icon.png hcgothic.woff2
    hchelp.woff2 huecracker.wasm ${hc_offline_files})
set(hc_kept_dense IMAGE@2x.BMP Image2@2x.bmp res/dense.json)
foreach(file ${hc_dense})
  file(RELATIVE_PATH name ${HC_SITE_DIR} ${file})
  list(APPEND hc_kept_dense ${name})
endforeach()
list(REMOVE_DUPLICATES hc_kept_dense)
# The build's mark, which the page carries: a new one makes the same files a new build for the browsers.
set(HC_SITE_MARK ${PROJECT_VERSION} CACHE STRING "The site's build mark (letters, digits, . + ~ - _)")

# The service worker is written once every file it keeps is in place; then each file is also compressed,
# beside it, for a server to send by the client's Accept-Encoding.
add_custom_target(site ALL
  DEPENDS ${hc_site_outputs} ${HC_SITE_DIR}/hcgothic.woff2 ${HC_SITE_DIR}/hchelp.woff2 ${HC_SITE_DIR}/start.js
          ${hc_dense} ${HC_SITE_DIR}/huecracker.wasm ${hc_offline_outputs}
  COMMAND ${HC_SYSTEM_PYTHON} ${hc_site_tools}/offline.py ${hc_web}/page/sw.js.in ${HC_SITE_DIR} ${HC_SITE_MARK}
          ${hc_kept_files} --dense ${hc_kept_dense}
  COMMAND ${HC_SYSTEM_PYTHON} ${hc_site_tools}/precompress.py ${HC_SITE_DIR}
  COMMENT "Writing the site's service worker and compressing the site's files")

# The layer's conformance suite in the page, which the browser tests run.
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/conformance ${CMAKE_BINARY_DIR}/tests/conformance)
endif()
