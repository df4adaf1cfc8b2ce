# featherdash's pictures, lane file and sounds, made by the build into the run folder: two 8-bit
# pictures sharing one 256-colour palette, the lane file and eight WAV files, named in
# file_names.h. Configuring reads the names again when that file changes.
set(FEATHERDASH_ASSETS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FEATHERDASH_PREVIEW ${CMAKE_CURRENT_BINARY_DIR}/art-preview)
file(READ ${FEATHERDASH_ASSETS_DIR}/file_names.h FEATHERDASH_NAMES_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FEATHERDASH_ASSETS_DIR}/file_names.h)
foreach(kind bmp txt wav)
  string(REGEX MATCHALL "\"[a-z0-9-]+\\.${kind}\"" quoted "${FEATHERDASH_NAMES_TEXT}")
  string(REPLACE "\"" "" FEATHERDASH_${kind}_NAMES "${quoted}")
endforeach()
# Each as the run folder holds it.
foreach(kind bmp txt wav)
  list(TRANSFORM FEATHERDASH_${kind}_NAMES PREPEND ${FEATHERDASH_RUN}/ OUTPUT_VARIABLE FEATHERDASH_${kind}_FILES)
endforeach()

add_executable(featherdash_gen_assets
  ${FEATHERDASH_ASSETS_DIR}/gen_assets.cpp ${FEATHERDASH_ASSETS_DIR}/sprites.cpp
  ${FEATHERDASH_ASSETS_DIR}/traffic.cpp)
target_include_directories(featherdash_gen_assets PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(featherdash_gen_assets PRIVATE assetkit Qt6::Gui)

set(FEATHERDASH_ASSET_FILES ${FEATHERDASH_bmp_FILES} ${FEATHERDASH_txt_FILES})
add_custom_command(
  OUTPUT ${FEATHERDASH_ASSET_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FEATHERDASH_RUN} ${FEATHERDASH_PREVIEW}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:featherdash_gen_assets> ${FEATHERDASH_RUN} ${FEATHERDASH_PREVIEW}
  DEPENDS featherdash_gen_assets
  COMMENT "Drawing featherdash's road and sprites and laying out its traffic"
  VERBATIM)

add_executable(featherdash_gen_sounds ${FEATHERDASH_ASSETS_DIR}/gen_sounds.cpp ${FEATHERDASH_ASSETS_DIR}/sounds.cpp)
target_link_libraries(featherdash_gen_sounds PRIVATE assetkit)
set(FEATHERDASH_SOUND_FILES ${FEATHERDASH_wav_FILES})
add_custom_command(
  OUTPUT ${FEATHERDASH_SOUND_FILES}
  COMMAND $<TARGET_FILE:featherdash_gen_sounds> ${FEATHERDASH_RUN}
  DEPENDS featherdash_gen_sounds
  COMMENT "Synthesising featherdash's sounds"
  VERBATIM)
add_custom_target(featherdash_assets ALL DEPENDS ${FEATHERDASH_ASSET_FILES} ${FEATHERDASH_SOUND_FILES})
