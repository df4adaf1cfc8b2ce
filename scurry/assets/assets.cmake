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
target_include_directories(scurry_gen_art PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(scurry_gen_art PRIVATE assetkit_qt Qt6::Gui)

# The names come from the lists the code uses: the pictures from art_names.h, the sounds from the
# core's events.h. Configuring reads them again when either file changes.
function(scurry_names out file regex)
  file(READ ${file} text)
  string(REGEX MATCHALL "${regex}" places "${text}")
  string(REGEX MATCHALL "\"[A-Z0-9_.]+\"" quoted "${places}")
  string(REPLACE "\"" "" names "${quoted}")
  set(${out} ${names} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
scurry_names(bitmaps ${SCURRY_ASSETS}/art_names.h "Bitmap k[A-Za-z0-9]+{\"[A-Z0-9_]+\"")
scurry_names(pngs ${SCURRY_ASSETS}/art_names.h "Png k[A-Za-z0-9]+{\"[A-Z0-9_]+\"")
scurry_names(tile_slots ${SCURRY_ASSETS}/art_names.h "kTileSlotNames[^{]*{[^}]*}")
file(STRINGS ${SCURRY_ASSETS}/art_names.h themes REGEX "kThemes = [0-9]+;")
string(REGEX REPLACE ".*kThemes = ([0-9]+).*" "\\1" themes "${themes}")
scurry_names(sounds ${CMAKE_CURRENT_SOURCE_DIR}/core/events.h "\"[A-Z]+\\.WAV\"")

set(SCURRY_ART_FILES)
foreach(name ${bitmaps})
  list(APPEND SCURRY_ART_FILES ${SCURRY_ART_DIR}/${name}.bmp)
endforeach()
foreach(theme RANGE 1 ${themes})
  foreach(slot ${tile_slots})
    list(APPEND SCURRY_ART_FILES ${SCURRY_ART_DIR}/BMP_${theme}_${slot}.bmp)
  endforeach()
endforeach()
foreach(name ${pngs})
  list(APPEND SCURRY_ART_FILES ${SCURRY_ART_DIR}/${name}.png)
endforeach()
set(SCURRY_SOUND_FILES)
foreach(name ${sounds})
  list(APPEND SCURRY_SOUND_FILES ${SCURRY_RUN}/${name})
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
# Stored as they are: pictures are then read straight from the program's own pages at start,
# without unpacking each one first.
add_library(scurry_art OBJECT)
set_source_files_properties(${SCURRY_ART_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(scurry_art scurry_art_resources PREFIX /scurry BASE ${SCURRY_ART_DIR}
                 FILES ${SCURRY_ART_FILES} OPTIONS --no-compress)
target_link_libraries(scurry_art PUBLIC Qt6::Core)
