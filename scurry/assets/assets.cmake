# scurry's files, all made by the build:
#   scurry_assets     the run folder's files: level.lvl, the default scurry.dat, the WAV files and
#                     scurry.html
#   scurry_art        object library: every picture, cursor and icon as a Qt resource under /scurry/
# Previews of the art (enlarged, and one maze of each theme built by the tile rules) go to
# art-preview/ in the build folder.
set(SCURRY_ASSETS ${CMAKE_CURRENT_LIST_DIR})
set(SCURRY_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/art)
set(SCURRY_ART_PREVIEW ${CMAKE_CURRENT_BINARY_DIR}/art-preview)

# level.lvl: forty 32 x 32 mazes, one byte per cell.
add_custom_command(
  OUTPUT ${SCURRY_RUN}/level.lvl
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SCURRY_RUN}
  COMMAND bytemap ${SCURRY_ASSETS}/mazes.txt ${SCURRY_RUN}/level.lvl .=0 "#=1" o=2
  DEPENDS bytemap ${SCURRY_ASSETS}/mazes.txt
  COMMENT "Compiling the scurry mazes into level.lvl"
  VERBATIM)

# scurry.dat: the game comes with its score table, the default one, written by the core's own
# code. It is installed, and the run folder gets it while it has none: the scores of games played
# there stay.
add_executable(scurry_default_table ${SCURRY_ASSETS}/write_default_table.cpp)
target_link_libraries(scurry_default_table PRIVATE scurry_core)
set(SCURRY_DEFAULT_TABLE ${CMAKE_CURRENT_BINARY_DIR}/default/scurry.dat)
add_custom_command(
  OUTPUT ${SCURRY_DEFAULT_TABLE} ${SCURRY_RUN}/scurry.dat
  COMMAND scurry_default_table ${SCURRY_DEFAULT_TABLE} ${SCURRY_RUN}/scurry.dat
  DEPENDS scurry_default_table
  COMMENT "Writing scurry's default score table"
  VERBATIM)

# The pictures, cursors, icon and sounds, drawn and synthesised by one generator.
add_executable(scurry_gen_art
  ${SCURRY_ASSETS}/gen_art.cpp ${SCURRY_ASSETS}/terrain.cpp ${SCURRY_ASSETS}/sprites.cpp
  ${SCURRY_ASSETS}/window_art.cpp ${SCURRY_ASSETS}/sounds.cpp)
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
          $<TARGET_FILE:scurry_gen_art> ${SCURRY_ASSETS}/mazes.txt
          ${SCURRY_ART_DIR} ${SCURRY_RUN} ${SCURRY_ART_PREVIEW}
  DEPENDS scurry_gen_art ${SCURRY_ASSETS}/mazes.txt
  COMMENT "Drawing scurry's pictures and synthesising its sounds"
  VERBATIM)

add_custom_command(
  OUTPUT ${SCURRY_RUN}/scurry.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SCURRY_RUN}
  COMMAND ${CMAKE_COMMAND} -E copy ${SCURRY_ASSETS}/scurry.html ${SCURRY_RUN}/scurry.html
  DEPENDS ${SCURRY_ASSETS}/scurry.html
  VERBATIM)

add_custom_target(scurry_assets ALL DEPENDS
  ${SCURRY_RUN}/level.lvl ${SCURRY_DEFAULT_TABLE} ${SCURRY_RUN}/scurry.dat ${SCURRY_SOUND_FILES}
  ${SCURRY_RUN}/scurry.html)

# The pictures are compiled into the program; the resource compiler waits for the generator.
add_library(scurry_art OBJECT)
set_source_files_properties(${SCURRY_ART_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(scurry_art scurry_art_resources PREFIX /scurry BASE ${SCURRY_ART_DIR}
                 FILES ${SCURRY_ART_FILES})
target_link_libraries(scurry_art PUBLIC Qt6::Core)
