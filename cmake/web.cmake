# The browser build: the same game compiled by Debian's emscripten, linked with the libraries that
# scripts/web-deps.sh built from Debian's sources, its content and fonts packed beside it.
# Configure it through scripts/web.sh, which passes POMRIT_WEB_DEPS.

set(POMRIT_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps.sh installed the web libraries into")
if(NOT EXISTS "${POMRIT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "POMRIT_WEB_DEPS (${POMRIT_WEB_DEPS}) holds no web SDL2: build it with scripts/web.sh build")
endif()
set(POMRIT_CLOSURE_COMPILER "" CACHE FILEPATH "The Closure Compiler for the page's JavaScript (none: left as emcc writes it)")
set(POMRIT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(POMRIT_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# A phone fetches the page over mobile data: the code is optimised for size, across all of it at link
# time, and the linker keeps only what is called.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto")
add_link_options(-Oz -flto -sMALLOC=emmalloc)

# The code throws (content errors, the store's troubles), and must be able to catch in the browser too:
# with WebAssembly's own exceptions, so that a call that may throw is a plain call instead of a trip
# out to JavaScript and back through the function table, which made the code larger and slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Header-only JSON from Debian's package, seen through a folder of its own so that the rest of
# /usr/include stays out of the browser's build.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
if(NOT EXISTS ${web_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_include})
# No threads in the page: std::thread reports that it cannot start and the callers go without.
add_library(Threads::Threads INTERFACE IMPORTED)

# The SDL libraries by path: -lSDL2 and the like would make emcc fetch ports of its own.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${POMRIT_WEB_DEPS}/include/SDL2 ${POMRIT_WEB_DEPS}/include)
foreach(lib SDL2_image SDL2_ttf harfbuzz freetype png16 z SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${POMRIT_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

# The fonts cut down to the characters the game can show (its content and the texts in its code);
# made again whenever one of those changes.
file(GLOB_RECURSE web_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(web_dir ${CMAKE_BINARY_DIR}/web)
set(fonts_dir ${CMAKE_BINARY_DIR}/web-fonts)
set(web_fonts ${fonts_dir}/text.otf)
add_custom_command(
  OUTPUT ${web_fonts}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${fonts_dir} ${CMAKE_SOURCE_DIR}/content
          ${CMAKE_SOURCE_DIR}/src
  DEPENDS ${web_text_sources} ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${CMAKE_SOURCE_DIR}/scripts/game_texts.py
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(pomrit_web_fonts DEPENDS ${web_fonts})

file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)

# The content in two downloads: what the title needs goes beside the code (packed by the linker from
# web-first/), the rest into pomrit.more, which the page fetches once the title is on screen.
set(linked_dir ${CMAKE_BINARY_DIR}/web-linked)
set(first_dir ${CMAKE_BINARY_DIR}/web-first)
set(web_first ${CMAKE_BINARY_DIR}/web-first.stamp)
add_custom_command(
  OUTPUT ${web_first} ${linked_dir}/pomrit.more
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-content.py ${CMAKE_SOURCE_DIR}/content ${fonts_dir}
          ${CMAKE_SOURCE_DIR}/src ${first_dir} ${linked_dir}/pomrit.more
  COMMAND ${CMAKE_COMMAND} -E touch ${web_first}
  DEPENDS ${web_content} ${web_fonts} ${CMAKE_SOURCE_DIR}/scripts/web-content.py
          ${CMAKE_SOURCE_DIR}/scripts/game_texts.py
  COMMENT "Splitting the content into the title's download and the rest"
  VERBATIM)
add_custom_target(pomrit_web_content DEPENDS ${web_first})

# The page's icons are the game's own, drawn by the native game (pomrit --icon), which scripts/web.sh
# builds first.
set(POMRIT_NATIVE_GAME "" CACHE FILEPATH "The native pomrit, which draws the page's icons")
if(NOT EXISTS "${POMRIT_NATIVE_GAME}")
  message(FATAL_ERROR "POMRIT_NATIVE_GAME (${POMRIT_NATIVE_GAME}) is no native game: build with scripts/web.sh build")
endif()
set(icons_dir ${CMAKE_BINARY_DIR}/web-icons)
set(web_icons)
foreach(size 180 192 512)
  list(APPEND web_icons ${icons_dir}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${icons_dir}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons_dir}
    COMMAND ${POMRIT_NATIVE_GAME} --content ${CMAKE_SOURCE_DIR}/content --icon ${size} ${icons_dir}/icon-${size}.png
    DEPENDS ${POMRIT_NATIVE_GAME} ${web_content}
    COMMENT "Drawing the page's ${size}-pixel icon"
    VERBATIM)
endforeach()
add_custom_target(pomrit_web_icons DEPENDS ${web_icons})

# The page: what the linker makes (pomrit.js, pomrit.wasm, pomrit.data with the title's content and the
# fonts) goes to web-linked/ beside pomrit.more, and scripts/web-page.py lays out web/ from them: hashed
# names, page, manifest, icons, service worker.
function(pomrit_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${linked_dir})
  add_dependencies(${target} pomrit_web_fonts pomrit_web_content pomrit_web_icons)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-page.py ${linked_dir} ${web_dir}
            ${CMAKE_SOURCE_DIR}/src/platform/web ${icons_dir}
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_first} ${web_icons}
               ${CMAKE_SOURCE_DIR}/src/platform/web/library.js ${CMAKE_SOURCE_DIR}/src/platform/web/index.html
               ${CMAKE_SOURCE_DIR}/src/platform/web/sw.js ${CMAKE_SOURCE_DIR}/scripts/web-page.py
               ${CMAKE_SOURCE_DIR}/src/platform/web/closure_externs.js)
  # The page's JavaScript minified, renamed and cut to what it calls, by the Closure Compiler that
  # scripts/web.sh fetches (emcc finds it through EM_CLOSURE_COMPILER).
  if(POMRIT_CLOSURE_COMPILER)
    target_link_options(${target} PRIVATE "SHELL:--closure 1"
                        "SHELL:--closure-args=--externs=${CMAKE_SOURCE_DIR}/src/platform/web/closure_externs.js")
    set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK
                 "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${POMRIT_CLOSURE_COMPILER}")
  endif()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
    --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/library.js
    "SHELL:--preload-file ${first_dir}/content@/content"
    "SHELL:--preload-file ${first_dir}/fonts@/fonts")
endfunction()
