# scurry's pictures, cursors, icon, sounds and help, all made by the build.
#   scurry_art        static library: every picture as a Qt resource under /scurry/
#   scurry_run_files  the WAV files and scurry.html in the run folder
# Previews of the art (enlarged, and one maze of each theme built by the tile rules) go to
# art-preview/ in the build folder.
set(SCURRY_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/art)
set(SCURRY_ART_PREVIEW ${CMAKE_CURRENT_BINARY_DIR}/art-preview)
if(NOT SCURRY_RUN)
  set(SCURRY_RUN ${RUN_ROOT}/scurry)
endif()

add_executable(scurry_gen_art
  ${CMAKE_CURRENT_LIST_DIR}/gen_art.cpp ${CMAKE_CURRENT_LIST_DIR}/terrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites.cpp ${CMAKE_CURRENT_LIST_DIR}/window_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds.cpp)
target_link_libraries(scurry_gen_art PRIVATE assetkit_qt Qt6::Gui)

set(SCURRY_ART_SLOTS GRASS_1 GRASS_2 GRASS_3 GRASS_4 FLOWER_1 FLOWER_2 FLOWER_3 FLOWER_4
    N E S W NE SE SW NW EN ES WS WN CAVES)
set(SCURRY_ART_BITMAPS OBJECTS RATS BMP_BONUSES BMP_EXPLOSION BMP_TUNNEL START TITLE
    BMP_ARROW_UP BMP_ARROW_DOWN BMP_ARROW_LEFT BMP_ARROW_RIGHT 104 103 ABOUT_TITLE ABOUT_TITLE_MASK
    BMP_WEWIN)
foreach(theme 1 2 3 4)
  foreach(slot ${SCURRY_ART_SLOTS})
    list(APPEND SCURRY_ART_BITMAPS BMP_${theme}_${slot})
  endforeach()
endforeach()
set(SCURRY_ART_PNGS CURS_BOMB CURS_GAS CURS_NUCLEAR CURS_POISON CURS_MALE CURS_FEMALE CURS_BLOCK
    CURS_RAT ICON_1 ICON_1_16)
set(SCURRY_SOUNDS BIRTH SEX DEATH POISON CHOKE NEWSEX BOMB NUCLEAR GAS PUTDOWN WELLDONE WEWIN VICTORY)

set(SCURRY_ART_FILES)
foreach(name ${SCURRY_ART_BITMAPS})
  list(APPEND SCURRY_ART_FILES ${SCURRY_ART_DIR}/${name}.bmp)
endforeach()
foreach(name ${SCURRY_ART_PNGS})
  list(APPEND SCURRY_ART_FILES ${SCURRY_ART_DIR}/${name}.png)
endforeach()
set(SCURRY_SOUND_FILES)
foreach(name ${SCURRY_SOUNDS})
  list(APPEND SCURRY_SOUND_FILES ${SCURRY_RUN}/${name}.WAV)
endforeach()

add_custom_command(
  OUTPUT ${SCURRY_ART_FILES} ${SCURRY_SOUND_FILES} ${SCURRY_ART_PREVIEW}/sheet.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:scurry_gen_art> ${CMAKE_CURRENT_SOURCE_DIR}/assets/mazes.txt
          ${SCURRY_ART_DIR} ${SCURRY_RUN} ${SCURRY_ART_PREVIEW}
  DEPENDS scurry_gen_art ${CMAKE_CURRENT_SOURCE_DIR}/assets/mazes.txt
  COMMENT "Drawing scurry's pictures and synthesising its sounds"
  VERBATIM)
add_custom_command(
  OUTPUT ${SCURRY_RUN}/scurry.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SCURRY_RUN}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/assets/scurry.html ${SCURRY_RUN}/scurry.html
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/scurry.html
  VERBATIM)
add_custom_target(scurry_art_files DEPENDS ${SCURRY_ART_FILES})
add_custom_target(scurry_run_files DEPENDS ${SCURRY_SOUND_FILES} ${SCURRY_RUN}/scurry.html)

add_library(scurry_art STATIC ${CMAKE_CURRENT_LIST_DIR}/art_resources.cpp)
target_include_directories(scurry_art PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(scurry_art PUBLIC Qt6::Gui)
set_source_files_properties(${SCURRY_ART_FILES} PROPERTIES GENERATED TRUE)
# Stored as they are: pictures are then read straight from the program's own pages at start,
# without unpacking each one first.
qt_add_resources(scurry_art scurry_art_resources PREFIX /scurry BASE ${SCURRY_ART_DIR}
                 FILES ${SCURRY_ART_FILES} OPTIONS --no-compress)
add_dependencies(scurry_art scurry_art_files)

if(BUILD_TESTING)
  add_executable(scurry_art_tests ${CMAKE_CURRENT_LIST_DIR}/art_tests.cpp)
  target_link_libraries(scurry_art_tests PRIVATE scurry_art assetkit Qt6::Gui)
  target_compile_definitions(scurry_art_tests PRIVATE SCURRY_RUN_DIR="${SCURRY_RUN}")
  add_dependencies(scurry_art_tests scurry_run_files)
  add_gtest(scurry_art_tests LABEL unit)
endif()
