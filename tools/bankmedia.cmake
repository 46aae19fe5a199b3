# The question banks' pictures and voices, made at build time into ${BILGIYOLU_ASSET_DIR}: a
# picture of every emoji the banks use (pictures/emoji/) and an espeak-ng clip of every question
# (voices/). Made again whenever a bank, or the tool, changes; a new bank file is picked up too.
pkg_check_modules(BANKMEDIA_SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
find_program(BILGIYOLU_ESPEAK espeak-ng)
if(NOT BILGIYOLU_ESPEAK)
  message(FATAL_ERROR "espeak-ng is needed for the questions' read-aloud clips: run tools/setup.sh")
endif()

file(GLOB bankmedia_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bankmedia/*.cpp)
add_executable(bankmedia ${bankmedia_sources})
target_compile_options(bankmedia PRIVATE ${BILGIYOLU_WARNINGS})
# The banks for what to make; the engine's SDL_ttf rasteriser and image codec to draw the emoji.
target_link_libraries(bankmedia PRIVATE bilgiyolu_banks engine_backend PkgConfig::BANKMEDIA_SDL2)

set(bankmedia_questions ${PROJECT_SOURCE_DIR}/content/questions)
# The banks and the pronunciation list beside them.
file(GLOB bankmedia_banks CONFIGURE_DEPENDS ${bankmedia_questions}/*.json)
set(bankmedia_stamp ${CMAKE_BINARY_DIR}/assets/bankmedia.stamp)
add_custom_command(
  OUTPUT ${bankmedia_stamp}
  COMMAND bankmedia ${bankmedia_questions} ${CMAKE_BINARY_DIR}/assets
  DEPENDS bankmedia ${bankmedia_banks}
  COMMENT "Rendering the question banks' emoji and speaking their questions into ${CMAKE_BINARY_DIR}/assets"
  VERBATIM)
add_custom_target(bankmedia_run DEPENDS ${bankmedia_stamp})
add_dependencies(assets bankmedia_run)
