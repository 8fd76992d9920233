# The browser build: the same game compiled by Debian's emscripten, linked with the libraries that
# scripts/web-deps.sh built from Debian's sources, its content and fonts packed beside it.
# Configure it through scripts/web.sh, which passes POMRIT_WEB_DEPS.

set(POMRIT_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps.sh installed the web libraries into")
if(NOT EXISTS "${POMRIT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "POMRIT_WEB_DEPS (${POMRIT_WEB_DEPS}) holds no web SDL2: build it with scripts/web.sh build")
endif()
set(POMRIT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(POMRIT_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The code throws (content errors, the store's troubles), and must be able to catch in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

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

# The SDL libraries by path: -lSDL2_mixer would make emcc fetch a port of its own.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${POMRIT_WEB_DEPS}/include/SDL2 ${POMRIT_WEB_DEPS}/include)
foreach(lib SDL2_mixer SDL2_image SDL2_ttf harfbuzz freetype png16 z SDL2)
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
configure_file(${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${web_dir}/index.html COPYONLY)

# The page: pomrit.js, pomrit.wasm and pomrit.data (content and fonts) beside index.html.
function(pomrit_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_dir})
  add_dependencies(${target} pomrit_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_fonts} ${web_content}
               ${CMAKE_SOURCE_DIR}/src/platform/web/library.js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
    --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/library.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts_dir}@/fonts")
endfunction()
