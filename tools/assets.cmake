# Builds the asset generator and runs it as part of the "assets" target. The pictures and sounds
# land in ${CMAKE_BINARY_DIR}/assets and are made again only when the generator changes.
find_package(Threads REQUIRED)

file(GLOB assetgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assetgen/*.cpp)
add_executable(assetgen ${assetgen_sources})
target_compile_options(assetgen PRIVATE ${BILGIYOLU_WARNINGS})
target_link_libraries(assetgen PRIVATE Threads::Threads)

set(BILGIYOLU_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(assetgen_stamp ${BILGIYOLU_ASSET_DIR}/assets.stamp)

# Every file the generator writes, so that other targets can depend on single assets.
set(assetgen_outputs ${assetgen_stamp})
# The character: per gender a body and a hair layer and four clothes, 24 frames each, their
# preview stills, the whole-figure frame sets of before the layers (0..2) and the contact sheets.
foreach(sheet player_sheet player_styles player_layers)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/${sheet}.png)
endforeach()
foreach(gender girl boy)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/player/${gender}/icon.png
    ${BILGIYOLU_ASSET_DIR}/player/${gender}/preview/body.png ${BILGIYOLU_ASSET_DIR}/player/${gender}/preview/hair.png)
  foreach(clothes 0 1 2 3)
    list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/player/${gender}/preview/clothes_${clothes}.png)
  endforeach()
  foreach(frame RANGE 0 23)
    string(LENGTH "${frame}" digits)
    if(digits EQUAL 1)
      set(frame "0${frame}")
    endif()
    foreach(layer body hair clothes_0 clothes_1 clothes_2 clothes_3 0 1 2)
      list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/player/${gender}/${layer}/frame_${frame}.png)
    endforeach()
  endforeach()
endforeach()
foreach(tile ground earth platform stair moving_ground sky particle)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/tiles/${tile}.png)
endforeach()
foreach(ui button arrow_left arrow_right arrow_up climb panel cloud_speak)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/ui/${ui}.png)
endforeach()
# The main menu's art.
foreach(picture title play panel panel_small panel_guide close previous next tab wide_button gender_halo girl boy stage
        field toggle_box toggle_check level keyboard certificate seal background_0 background_1
        button_style button_login button_board button_levels button_certificate button_info)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/menu/${picture}.png)
endforeach()
foreach(sound success click failure footstep exam_loop jump)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/sounds/${sound}.wav)
endforeach()
# The background tunes of the menu and the level.
foreach(tune menu level)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/music/${tune}.wav)
endforeach()
# The desktop icon, at the sizes of the icon theme.
set(BILGIYOLU_ICON_SIZES 16 24 32 48 64 128 256)
foreach(size ${BILGIYOLU_ICON_SIZES})
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/icons/hicolor/${size}x${size}/apps/bilgiyolu.png)
endforeach()

# The chapters' art (LevelArtWriter): tilesets, level sprites, scenery and HUD pictures.
set(chapter_looks meadow forest riverside town hills autumn snow seaside)
foreach(look ${chapter_looks})
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/tiles/chapters/${look}.png
       ${BILGIYOLU_ASSET_DIR}/preview/chapter_${look}.png)
endforeach()
list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/chapter_tilesets.png
     ${BILGIYOLU_ASSET_DIR}/preview/level_sprites.png ${BILGIYOLU_ASSET_DIR}/preview/level_enemies.png)
foreach(enemy hedgehog bee crab snowball)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/level/enemy/${enemy}_0.png ${BILGIYOLU_ASSET_DIR}/level/enemy/${enemy}_1.png)
endforeach()
foreach(frame RANGE 0 7)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/level/star/frame_${frame}.png)
endforeach()
foreach(frame RANGE 0 3)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/level/balloon_small_${frame}.png)
endforeach()
foreach(sprite heart balloon balloon_basket exam_station moving_ground)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/level/${sprite}.png)
endforeach()
foreach(look ${chapter_looks})
  foreach(strip mountain_0 mountain_1 mountain_2 builds sky)
    list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/scenery/${look}/${strip}.png)
  endforeach()
endforeach()
foreach(frame RANGE 0 5)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/scenery/waterfall/frame_${frame}.png)
endforeach()
foreach(cloud 0 1 2)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/scenery/cloud_${cloud}.png)
endforeach()
foreach(look ${chapter_looks})
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/scenery_${look}.png)
endforeach()
list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/waterfall.png ${BILGIYOLU_ASSET_DIR}/preview/level_scene.png)
foreach(ui heart_full heart_empty star_rating_0 star_rating_1 star_rating_2 star_rating_3 panel_frame button_green
        button_orange score_badge)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/ui/${ui}.png)
endforeach()
list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/hud.png)
# The question banks' colour swatches, one per colour word (game/banks/question_bank.cpp).
foreach(colour kirmizi turuncu sari yesil mavi mor pembe kahverengi siyah beyaz gri)
  list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/colours/${colour}.png)
endforeach()
list(APPEND assetgen_outputs ${BILGIYOLU_ASSET_DIR}/preview/colours.png)

add_custom_command(
  OUTPUT ${assetgen_outputs}
  COMMAND assetgen ${BILGIYOLU_ASSET_DIR}
  DEPENDS assetgen
  COMMENT "Generating pictures and sounds in ${BILGIYOLU_ASSET_DIR}"
  VERBATIM)
add_custom_target(assetgen_run DEPENDS ${assetgen_outputs})
add_dependencies(assets assetgen_run)
