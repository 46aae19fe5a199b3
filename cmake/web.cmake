# The web build: the engine and the game for WebAssembly with Debian's Emscripten, configured with
#   emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-web
# (./run --web does that). SDL is not there for the browser, so the web backend
# (engine/backend/web/) takes the SDL backend's place; libcurl's place is taken by the browser's
# fetch (engine/io/web/), and the page's driver (engine/web/) runs the frames on top of app. Box2D
# is built from Debian's own source package of the version the desktop links; nlohmann-json and
# stb are header-only and come from the same Debian packages as on the desktop.
#
# The page lands in build-web/web/: bilgiyolu.html, .js, .wasm, .data (content, generated art
# and sounds, the question banks' emoji pictures), the DejaVu font cut to what the game writes,
# and voices/ (the read-aloud clips, fetched when a speaker is first tapped); fallback/ holds every
# sound again as WAV for browsers that cannot decode Opus (old Safari), which alone fetch it.

# Emscripten's tools run under node; Debian keeps node's modules (acorn) where a node from
# elsewhere does not look.
if(EXISTS /usr/share/nodejs)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endif()

set(web_deps ${CMAKE_BINARY_DIR}/_deps)

# Header-only libraries, copied out of /usr/include: the web compiler must not see the host's
# C library headers beside them.
file(COPY /usr/include/nlohmann DESTINATION ${web_deps}/include)
file(COPY /usr/include/stb DESTINATION ${web_deps}/include)
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${web_deps}/include ${web_deps}/include/stb)

# Box2D: the source of the very package the desktop build links (libbox2d-dev), through apt's
# source mechanism, once per build folder.
execute_process(COMMAND dpkg-query -W -f=\${Version} libbox2d-dev OUTPUT_VARIABLE box2d_version
                RESULT_VARIABLE box2d_found ERROR_QUIET)
if(NOT box2d_found EQUAL 0 OR box2d_version STREQUAL "")
  message(FATAL_ERROR "libbox2d-dev is not installed (tools/setup.sh installs it)")
endif()
string(REGEX REPLACE "-[^-]*$" "" box2d_upstream "${box2d_version}")
set(box2d_src ${web_deps}/box2d/box2d-${box2d_upstream})
if(NOT EXISTS ${box2d_src}/include/box2d/box2d.h)
  file(MAKE_DIRECTORY ${web_deps}/box2d)
  message(STATUS "Fetching the source of box2d ${box2d_version} with apt-get source")
  execute_process(COMMAND apt-get source -qq box2d=${box2d_version} WORKING_DIRECTORY ${web_deps}/box2d
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0 OR NOT EXISTS ${box2d_src}/include/box2d/box2d.h)
    message(FATAL_ERROR "apt-get source box2d=${box2d_version} failed: tools/setup.sh adds the source "
                        "entries it needs (deb-src) and dpkg-dev")
  endif()
endif()
file(GLOB_RECURSE box2d_sources ${box2d_src}/src/*.cpp)
add_library(box2d STATIC ${box2d_sources})
target_include_directories(box2d SYSTEM PUBLIC ${box2d_src}/include)
target_include_directories(box2d PRIVATE ${box2d_src}/src)
add_library(box2d::box2d ALIAS box2d)

# Exceptions carry bad content and bad input to where they are reported, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang 14 finds the coroutine machinery under std::experimental (engine/core/coroutine.h) and
# says at every co_await that a later release will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(bilgiyolu_web_module name)
  cmake_parse_arguments(m "" "" "SOURCES;LINK" ${ARGN})
  add_library(engine_${name} STATIC ${m_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(engine_${name} PRIVATE ${BILGIYOLU_WARNINGS})
  target_link_libraries(engine_${name} ${m_LINK})
endfunction()

function(bilgiyolu_engine_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/engine/${dir}/*/*.cpp)
    list(APPEND all ${srcs})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

set(web_dir ${PROJECT_SOURCE_DIR}/engine/web)

bilgiyolu_engine_sources(core_sources core)
# io/web/ holds the browser's transports, fetch and a download, in place of libcurl and pictures
# saved as files.
bilgiyolu_engine_sources(io_sources io)
list(FILTER io_sources EXCLUDE REGEX ".*/(http_curl|gallery_files)\\.cpp$")
bilgiyolu_engine_sources(physics_sources physics)
bilgiyolu_engine_sources(render_sources render)
bilgiyolu_engine_sources(ui_sources ui)
bilgiyolu_engine_sources(audio_sources audio)
# The browser backend (backend/web/) in the SDL backend's place; the letter box is both's.
file(GLOB backend_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/backend/web/*.cpp)
list(APPEND backend_sources ${PROJECT_SOURCE_DIR}/engine/backend/letterbox.cpp)
bilgiyolu_engine_sources(app_sources app)
file(GLOB page_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)

bilgiyolu_web_module(core SOURCES ${core_sources} LINK PUBLIC web_headers)
# Paths inside the page's file system: the content and the generated assets are packed there.
target_compile_definitions(engine_core PUBLIC BILGIYOLU_SOURCE_DIR="" BILGIYOLU_ASSET_DIR="/assets")
bilgiyolu_web_module(io SOURCES ${io_sources} LINK PUBLIC engine_core)
bilgiyolu_web_module(physics SOURCES ${physics_sources} LINK PUBLIC engine_core PRIVATE box2d::box2d)
bilgiyolu_web_module(render SOURCES ${render_sources} LINK PUBLIC engine_io)
bilgiyolu_web_module(ui SOURCES ${ui_sources} LINK PUBLIC engine_render)
bilgiyolu_web_module(audio SOURCES ${audio_sources} LINK PUBLIC engine_core)
bilgiyolu_web_module(backend SOURCES ${backend_sources} LINK PUBLIC engine_render engine_audio)
bilgiyolu_web_module(app SOURCES ${app_sources} LINK PUBLIC engine_backend engine_ui engine_physics)
# The page's driver: the main loop the browser calls, its test mode, and what the page does as it
# is hidden or closed. Only the page calls that last one, so the page's link asks for it by name
# (below).
bilgiyolu_web_module(web SOURCES ${page_sources} LINK PUBLIC engine_app)
add_library(bilgiyolu_engine INTERFACE)
target_link_libraries(bilgiyolu_engine INTERFACE engine_web)

add_subdirectory(${PROJECT_SOURCE_DIR}/game/banks ${CMAKE_BINARY_DIR}/game/banks)
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
list(FILTER game_sources EXCLUDE REGEX ".*/main\\.cpp$")
list(FILTER game_sources EXCLUDE REGEX ".*/game/banks/.*")
add_library(bilgiyolu_game STATIC ${game_sources})
target_include_directories(bilgiyolu_game PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(bilgiyolu_game PRIVATE ${BILGIYOLU_WARNINGS})
target_link_libraries(bilgiyolu_game PUBLIC bilgiyolu_banks bilgiyolu_engine)

# A desktop build folder, built just before (./test does so), lends its generated art and sounds
# and its bankmedia: the art does not depend on the compiler, and bankmedia is told the page's
# sizes. Without one both generators are compiled for the host here.
set(BILGIYOLU_HOST_BUILD "" CACHE PATH "A built desktop folder whose assets and bankmedia the page uses")
# The generated art and sounds: the asset generator is a host program (it runs at build time),
# so it is compiled with the host's compiler, not Emscripten's.
find_program(BILGIYOLU_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(web_assets ${CMAKE_BINARY_DIR}/assets)
set(web_assets_stamp ${web_assets}/assets.stamp)
if(BILGIYOLU_HOST_BUILD)
  set(host_assets ${BILGIYOLU_HOST_BUILD}/assets)
  if(NOT EXISTS ${host_assets}/assets.stamp OR NOT EXISTS ${BILGIYOLU_HOST_BUILD}/tools/bankmedia)
    message(FATAL_ERROR "${BILGIYOLU_HOST_BUILD} has no generated assets or bankmedia: build it first")
  endif()
  # The asset generator's part only: the desktop's full-size bank pictures and clips stay out of
  # the page (it has its own, below).
  add_custom_command(
    OUTPUT ${web_assets_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${host_assets} ${web_assets}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}/pictures ${web_assets}/voices ${web_assets}/bankmedia.stamp
    DEPENDS ${host_assets}/assets.stamp
    COMMENT "Copying the generated pictures and sounds of ${BILGIYOLU_HOST_BUILD}"
    VERBATIM)
else()
  file(GLOB assetgen_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/assetgen/*.cpp)
  set(host_assetgen ${CMAKE_BINARY_DIR}/host/assetgen)
  add_custom_command(
    OUTPUT ${host_assetgen}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${BILGIYOLU_HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} ${assetgen_sources} -o ${host_assetgen} -pthread
    DEPENDS ${assetgen_sources}
    COMMENT "Building the asset generator for the host"
    VERBATIM)
  add_custom_command(
    OUTPUT ${web_assets_stamp}
    COMMAND ${host_assetgen} ${web_assets}
    DEPENDS ${host_assetgen}
    COMMENT "Generating pictures and sounds in ${web_assets}"
    VERBATIM)
endif()
# The question banks' emoji pictures and read-aloud clips, made by the desktop's bankmedia built
# for the host: it links the banks library (game/banks/, archived for the host as the desktop
# build makes it) and the few engine sources it draws with (the engine's SDL_ttf rasteriser draws
# the emoji, as on the desktop). The pictures are made only as large as the game shows them on its
# 1280x720 screen: 240 px for a multiple choice's picture, 140 px for the pieces and targets (the
# gap fill's pieces; the drag-and-drop's are 130).
find_program(BILGIYOLU_HOST_PKG_CONFIG pkg-config REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(BILGIYOLU_HOST_AR ar REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# Emscripten's toolchain points pkg-config at its own sysroot; the host tool wants the host's.
execute_process(COMMAND env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR
                        ${BILGIYOLU_HOST_PKG_CONFIG} --cflags --libs sdl2 SDL2_ttf
                OUTPUT_VARIABLE host_sdl_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE host_sdl_found)
if(NOT host_sdl_found EQUAL 0)
  message(FATAL_ERROR "the host's SDL2 and SDL2_ttf are needed for the question banks' emoji (tools/setup.sh)")
endif()
separate_arguments(host_sdl_flags UNIX_COMMAND "${host_sdl_flags}")
set(host_flags -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} -DBILGIYOLU_SOURCE_DIR="" -DBILGIYOLU_ASSET_DIR="")
file(GLOB host_bank_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/banks/*.cpp)
file(GLOB host_bank_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/banks/*.h)
set(host_banks_dir ${CMAKE_BINARY_DIR}/host/banks)
set(host_banks ${CMAKE_BINARY_DIR}/host/libbilgiyolu_banks.a)
set(host_bank_objects)
foreach(src ${host_bank_sources})
  get_filename_component(stem ${src} NAME_WE)
  list(APPEND host_bank_objects ${host_banks_dir}/${stem}.o)
endforeach()
# The compiler leaves each object in the folder it runs in.
file(MAKE_DIRECTORY ${host_banks_dir})
add_custom_command(
  OUTPUT ${host_banks}
  COMMAND ${BILGIYOLU_HOST_CXX} ${host_flags} -c ${host_bank_sources}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${host_banks}
  COMMAND ${BILGIYOLU_HOST_AR} rcs ${host_banks} ${host_bank_objects}
  WORKING_DIRECTORY ${host_banks_dir}
  DEPENDS ${host_bank_sources} ${host_bank_headers}
  COMMENT "Building the question banks library for the host"
  VERBATIM)
file(GLOB bankmedia_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bankmedia/*.cpp)
set(bankmedia_engine_sources
  ${PROJECT_SOURCE_DIR}/engine/backend/sdl_text_rasterizer.cpp ${PROJECT_SOURCE_DIR}/engine/io/image_codec.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/registry.cpp ${PROJECT_SOURCE_DIR}/engine/core/paths.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/math.cpp ${PROJECT_SOURCE_DIR}/engine/core/scene_file_json.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/log.cpp)
file(GLOB bankmedia_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bankmedia/*.h)
if(BILGIYOLU_HOST_BUILD)
  set(host_bankmedia ${BILGIYOLU_HOST_BUILD}/tools/bankmedia)
else()
  set(host_bankmedia ${CMAKE_BINARY_DIR}/host/bankmedia)
  add_custom_command(
    OUTPUT ${host_bankmedia}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${BILGIYOLU_HOST_CXX} ${host_flags} -isystem /usr/include/stb ${bankmedia_sources} ${host_banks}
            ${bankmedia_engine_sources} ${host_sdl_flags} -o ${host_bankmedia}
    DEPENDS ${bankmedia_sources} ${bankmedia_headers} ${host_banks} ${bankmedia_engine_sources}
    COMMENT "Building bankmedia for the host"
    VERBATIM)
endif()
set(web_bankmedia ${CMAKE_BINARY_DIR}/bankmedia)
set(web_bankmedia_stamp ${web_bankmedia}/bankmedia.stamp)
file(GLOB web_banks CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/questions/*.json)
add_custom_command(
  OUTPUT ${web_bankmedia_stamp}
  COMMAND ${host_bankmedia} --picture-pixels 240 --piece-pixels 140 ${PROJECT_SOURCE_DIR}/content/questions
          ${web_bankmedia}
  DEPENDS ${host_bankmedia} ${web_banks}
  COMMENT "Rendering the question banks' emoji and speaking their questions into ${web_bankmedia}"
  VERBATIM)

# The page's media, made small (cmake/web_media.py): palette pictures, Opus sounds, and the
# read-aloud clips beside the page in web/voices/, fetched when a speaker is tapped. Debian's own
# python runs the scripts: the font tools are its packages.
find_program(BILGIYOLU_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
foreach(tool pngquant opusenc)
  find_program(BILGIYOLU_${tool} ${tool} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BILGIYOLU_${tool})
    message(FATAL_ERROR "${tool} is needed for the web page's media: run tools/setup.sh")
  endif()
endforeach()
set(web_out ${CMAKE_BINARY_DIR}/web)
set(web_packed ${CMAKE_BINARY_DIR}/page-assets)
set(web_media_stamp ${CMAKE_BINARY_DIR}/page-assets.stamp)
add_custom_command(
  OUTPUT ${web_media_stamp}
  COMMAND ${BILGIYOLU_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/web_media.py ${web_assets} ${web_bankmedia}
          ${web_packed} ${web_out} ${web_media_stamp}
  DEPENDS ${web_assets_stamp} ${web_bankmedia_stamp} ${PROJECT_SOURCE_DIR}/cmake/web_media.py
          ${PROJECT_SOURCE_DIR}/cmake/web_repack_png.py
  COMMENT "Making the page's pictures and sounds small in ${web_packed}"
  VERBATIM)
# The text font, cut to what the game writes; fails when a text has a character no font of the
# page draws.
set(web_font ${web_out}/DejaVuSans.ttf)
set(web_font_full /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(web_emoji_font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
file(GLOB_RECURSE web_font_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json ${PROJECT_SOURCE_DIR}/content/*.txt
     ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
     ${PROJECT_SOURCE_DIR}/engine/*.h)
add_custom_command(
  OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_out}
  COMMAND ${BILGIYOLU_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/web_font.py ${web_font_full} ${web_emoji_font}
          ${web_font} ${PROJECT_SOURCE_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/web_font.py ${web_font_texts}
  COMMENT "Cutting DejaVu Sans to the characters the game writes"
  VERBATIM)
add_custom_target(assets DEPENDS ${web_media_stamp} ${web_font})

# The page.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_executable(bilgiyolu ${PROJECT_SOURCE_DIR}/game/web/main.cpp)
target_compile_options(bilgiyolu PRIVATE ${BILGIYOLU_WARNINGS})
target_link_libraries(bilgiyolu PRIVATE -Wl,--whole-archive bilgiyolu_game -Wl,--no-whole-archive bilgiyolu_engine)
add_dependencies(bilgiyolu assets)
set_target_properties(bilgiyolu PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${web_out})
set_property(TARGET bilgiyolu APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/web_library.js
                                                          ${web_media_stamp} ${web_content})
target_link_options(bilgiyolu PRIVATE
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_dir}/shell.html" "SHELL:--js-library ${web_dir}/web_library.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_packed}@/assets")
target_link_options(bilgiyolu PRIVATE "-Wl,--undefined=bilgiyolu_page_hidden")
