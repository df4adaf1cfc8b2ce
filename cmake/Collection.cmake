# Helpers shared by the program build files: run folders, tests, fuzz targets, benchmarks.

# In a fuzzing build every library is compiled for coverage, so the fuzzer is led by the edges of
# the readers it calls and not only by those of the target's own file.
if(FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  # `fuzzers` builds every fuzz target with its seeds and nothing else (./run-tests --fuzz).
  add_custom_target(fuzzers)
endif()

# The run folder of a program: the executable and every file it opens by bare name.
function(collection_program target program)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${program}
    RUNTIME_OUTPUT_DIRECTORY ${RUN_ROOT}/${program})
endfunction()

# Registers a GoogleTest program with CTest. The environment goes through /usr/bin/env as the
# test's launcher, so both the discovery run at build time and every test run get all of it
# (the ENVIRONMENT test property keeps only the first variable in CMake 3.25). With sources, the
# program is made here from them and the LIBS it links. With QT, the program runs its tests inside
# a QApplication (tools/testing/qt_test_main.cpp) and has the helpers of
# tools/testing/qt_test_support.h; without, GoogleTest's own main.
#   add_gtest(target [source... LIBS library...] [QT] [LABEL unit] [ENV A=1 B=2] [TIMEOUT 60])
function(add_gtest target)
  cmake_parse_arguments(A "QT" "LABEL;TIMEOUT" "ENV;LIBS" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    add_executable(${target} ${A_UNPARSED_ARGUMENTS})
  endif()
  if(A_LIBS)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
  endif()
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 60)
  endif()
  set(runtime ${CMAKE_BINARY_DIR}/xdg-runtime)
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(env "XDG_RUNTIME_DIR=${runtime}" "SDL_AUDIODRIVER=dummy" "SDL_VIDEODRIVER=dummy"
          "QT_QPA_PLATFORM=offscreen"
          "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
          ${A_ENV})
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${env}")
  if(A_QT)
    target_link_libraries(${target} PRIVATE qt_test_support)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
endfunction()

# A libFuzzer target, built only with FUZZ=ON, with its seed corpus of real files gathered in
# fuzz-seeds/TARGET/ at build time: files or folders kept in the repository (SEEDS), files the
# build makes (SEED_FILES, with the targets that make them in SEED_DEPENDS), and files written by
# a program run as `writer TARGET FOLDER SEED_FILES...` (SEED_WRITER, built from the sources given).
#   add_fuzzer(target source... LIBS library... [SEEDS path...] [SEED_FILES file...]
#              [SEED_DEPENDS target...] [SEED_WRITER source...])
function(add_fuzzer target)
  cmake_parse_arguments(A "" "" "LIBS;SEEDS;SEED_FILES;SEED_DEPENDS;SEED_WRITER" ${ARGN})
  if(NOT FUZZ)
    return()
  endif()
  _collection_tool_program(${target} fuzz ${A_UNPARSED_ARGUMENTS} LIBS ${A_LIBS})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(seeds ${CMAKE_BINARY_DIR}/fuzz-seeds/${target})
  set(steps COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds} COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds})
  foreach(path ${A_SEEDS})
    if(IS_DIRECTORY ${path})
      list(APPEND steps COMMAND ${CMAKE_COMMAND} -E copy_directory ${path} ${seeds})
    else()
      list(APPEND steps COMMAND ${CMAKE_COMMAND} -E copy ${path} ${seeds})
    endif()
  endforeach()
  foreach(file ${A_SEED_FILES})
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E copy ${file} ${seeds})
  endforeach()
  set(deps ${A_SEED_DEPENDS})
  if(A_SEED_WRITER)
    add_executable(${target}_seed_writer ${A_SEED_WRITER})
    target_link_libraries(${target}_seed_writer PRIVATE ${A_LIBS})
    list(APPEND steps COMMAND ${target}_seed_writer ${target} ${seeds} ${A_SEED_FILES})
    list(APPEND deps ${target}_seed_writer)
  endif()
  add_custom_target(${target}_seeds ${steps} COMMENT "Seed corpus of ${target}" VERBATIM)
  if(deps)
    add_dependencies(${target}_seeds ${deps})
  endif()
  add_dependencies(${target} ${target}_seeds)
  add_dependencies(fuzzers ${target})
endfunction()

# A Google Benchmark program (not run by CTest: speed is reported, never asserted).
#   add_bench(target source... LIBS library...)
function(add_bench target)
  if(BENCHMARKS)
    _collection_tool_program(${target} bench ${ARGN})
    target_link_libraries(${target} PRIVATE benchmark::benchmark)
  endif()
endfunction()

# A program that measures or probes the others, built into BUILD/FOLDER out of the way of the run
# folders: made from the sources given, linking the LIBS.
#   _collection_tool_program(target folder source... LIBS library...)
function(_collection_tool_program target folder)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${target} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder})
endfunction()

# A smoke test: the program started for real under Xvfb by tools/smoke/smoke.sh with a script
# of xdotool steps (a path from the program's folder, or a full one). Labelled "smoke"; skipped
# (exit 77) when Xvfb is not installed.
function(add_smoke_test name program script)
  get_filename_component(script ${script} ABSOLUTE)
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/smoke/smoke.sh ${RUN_ROOT}/${program} ${program} ${script}
            ${CMAKE_BINARY_DIR}/smoke-shots $<TARGET_FILE:xclose>)
  set_tests_properties(${name} PROPERTIES LABELS smoke TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL ON)
endfunction()

# The same program as a native client of a headless Weston with no X display, by
# tools/smoke/weston_smoke.sh. Labelled "smoke" and "wayland"; left out when the build has no
# Weston module (libweston-10-dev), skipped (exit 77) when Weston is not installed.
function(add_wayland_smoke_test name program script)
  if(NOT WESTON_FOUND)
    return()
  endif()
  get_filename_component(script ${script} ABSOLUTE)
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/smoke/weston_smoke.sh ${RUN_ROOT}/${program} ${program} ${script}
            ${CMAKE_BINARY_DIR}/smoke-shots $<TARGET_FILE:weston_seat>)
  set_tests_properties(${name} PROPERTIES LABELS "smoke;wayland" TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL ON)
endfunction()

# ---- Installing ----
# `cmake --install build --prefix P` lays the programs out as GNUInstallDirs says. Each program is
# its own install component, so one can be installed alone with --component PROGRAM.
include(GNUInstallDirs)
set(COLLECTION_ICON_SIZES 16 32 48 64 128 256)

# How the launcher in BINDIR names PATH (a folder under the prefix), as a shell word for its
# double quotes: relative to the launcher's own folder ($here) when both are relative, so the
# installed tree can be moved or staged with DESTDIR.
function(_collection_from_bindir out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH rel "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${path}")
    set(${out} "$here/${rel}" PARENT_SCOPE)
  endif()
endfunction()

# Installs a program as a Linux desktop expects it.
#   collection_install(PROGRAM [ID APP_ID] [SETTINGS] [FILES PATTERN...] [COPIES FILE...] [MAN PAGE])
# With ID, a windowed program: the executable goes to LIBEXECDIR/PROGRAM/ behind the launcher
# BINDIR/PROGRAM (cmake/launcher.sh.in), which runs it in the user's XDG folders; the files of its
# run folder matching FILES (e.g. level.lvl *.wav) go to DATADIR/PROGRAM, read-only, and appear in
# the user's folder as links. COPIES: files (full paths in the build) that also go to
# DATADIR/PROGRAM but that the program writes: the launcher copies each into the user's folder
# when it has none there, and never touches the user's copy again. SETTINGS: the
# launcher creates the user's settings folder, for a program that writes files "beside itself"
# (platform::settingsDir) without creating their folder. PROGRAM/install/
# holds APP_ID.desktop.in (its Exec and TryExec read @EXEC@ and @TRYEXEC@, filled in at install
# time with the launcher's full path), APP_ID.metainfo.xml and icon.cpp, whose drawIcon(size) the
# build draws at each hicolor size.
# Without ID, a command-line tool: the executable goes to BINDIR, its manual page MAN to MANDIR/man1.
function(collection_install program)
  cmake_parse_arguments(A "SETTINGS" "ID;MAN" "FILES;COPIES" ${ARGN})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/install)
  if(NOT A_ID)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
    if(A_MAN)
      install(FILES ${src}/${A_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${program})
    endif()
    return()
  endif()

  set(programdir ${CMAKE_INSTALL_LIBEXECDIR}/${program})
  set(filesdir ${CMAKE_INSTALL_DATADIR}/${program})
  install(TARGETS ${program} RUNTIME DESTINATION ${programdir} COMPONENT ${program})

  set(PROGRAM ${program})
  if(A_SETTINGS)
    set(KEEPS_SETTINGS yes)
  else()
    set(KEEPS_SETTINGS no)
  endif()
  set(LAUNCHER_COPIES)
  foreach(file IN LISTS A_COPIES)
    get_filename_component(name ${file} NAME)
    string(APPEND LAUNCHER_COPIES " ${name}")
  endforeach()
  string(STRIP "${LAUNCHER_COPIES}" LAUNCHER_COPIES)
  _collection_from_bindir(LAUNCHER_PROGRAM "${programdir}/${program}")
  _collection_from_bindir(LAUNCHER_FILES "${filesdir}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/launcher.sh.in ${CMAKE_CURRENT_BINARY_DIR}/launcher/${program} @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/${program} DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${program})

  if(A_FILES)
    set(patterns)
    foreach(p IN LISTS A_FILES)
      list(APPEND patterns PATTERN "${p}")
    endforeach()
    install(DIRECTORY ${RUN_ROOT}/${program}/ DESTINATION ${filesdir} COMPONENT ${program}
            FILES_MATCHING ${patterns})
  endif()

  if(A_COPIES)
    install(FILES ${A_COPIES} DESTINATION ${filesdir} COMPONENT ${program})
  endif()

  install(FILES ${src}/${A_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${program})

  # The menu entry names the launcher by its full path, known only at install time.
  install(CODE "
    set(COLLECTION_PROGRAM \"${program}\")
    set(COLLECTION_ENTRY_SOURCE \"${src}/${A_ID}.desktop.in\")
    set(COLLECTION_ENTRY_NAME \"${A_ID}.desktop\")
    set(COLLECTION_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(COLLECTION_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")
  " COMPONENT ${program})

  # Icons, drawn afresh at each size from the program's icon art.
  set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
  add_executable(${program}_icons ${PROJECT_SOURCE_DIR}/tools/icons/make_icons.cpp ${src}/icon.cpp)
  target_include_directories(${program}_icons PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program}_icons PRIVATE Qt6::Gui)
  set(pngs)
  foreach(size IN LISTS COLLECTION_ICON_SIZES)
    list(APPEND pngs ${icons}/hicolor/${size}x${size}/apps/${A_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${pngs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:${program}_icons> ${icons}/hicolor ${A_ID} ${COLLECTION_ICON_SIZES}
    DEPENDS ${program}_icons
    COMMENT "Drawing ${program}'s menu icons")
  add_custom_target(${program}_menu_icons ALL DEPENDS ${pngs})
  install(DIRECTORY ${icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT ${program})
endfunction()

# Installs manual pages PROGRAM/install/NAME.SECTION into MANDIR/manSECTION with the program.
#   collection_man(PROGRAM PAGE...)
function(collection_man program)
  foreach(page IN LISTS ARGN)
    if(NOT page MATCHES "\\.([1-9])$")
      message(FATAL_ERROR "collection_man: ${page} does not end in its section number")
    endif()
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/install/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1}
            COMPONENT ${program})
  endforeach()
endfunction()
