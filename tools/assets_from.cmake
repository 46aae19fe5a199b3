# build/assets as a link to another build's generated assets (BILGIYOLU_ASSETS_FROM). Before each
# build the other build's generators are checked to have been built and to have run since they
# and the question banks last changed: a stale or missing set fails the build rather than
# letting the tests look at old pictures.
get_filename_component(assets_from ${BILGIYOLU_ASSETS_FROM} ABSOLUTE BASE_DIR ${CMAKE_BINARY_DIR})
set(linked_assets ${CMAKE_BINARY_DIR}/assets)
if(EXISTS ${linked_assets} AND NOT IS_SYMLINK ${linked_assets})
  file(REMOVE_RECURSE ${linked_assets})
endif()
file(CREATE_LINK ${assets_from}/assets ${linked_assets} SYMBOLIC)

file(GLOB bankmedia_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/questions/level*.json)
list(APPEND bankmedia_inputs ${assets_from}/tools/bankmedia)
add_custom_target(assets_check
  COMMAND ${CMAKE_COMMAND} -DASSETS=${assets_from}/assets -DASSETGEN=${assets_from}/tools/assetgen
          "-DBANKMEDIA=${bankmedia_inputs}"
          -P ${CMAKE_CURRENT_LIST_DIR}/assets_check.cmake
  COMMENT "Checking the generated assets of ${assets_from}"
  VERBATIM)
add_dependencies(assets assets_check)
