# One static library per source folder, one GoogleTest binary per layer, one benchmark per bench file.
# Sources are picked up by glob so that adding a file needs no edit here.

set(KELVO_LAYERS "" CACHE INTERNAL "")

# Precompiled headers: the standard and Qt headers that most sources include are parsed once
# instead of once per source, about a quarter of a library source's compile time. The test
# programs share a third set with GoogleTest (200 MB): loading it costs a single test source as much
# as parsing its headers, but a unity batch of test sources compiles a fifth faster with it.
# Project headers stay out, so that editing one does not rebuild a whole layer.
option(KELVO_PCH "Precompile the common standard, Qt and GoogleTest headers" ON)
set(KELVO_PCH_CORE <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits> <memory>
    <optional> <span> <string> <utility> <vector> <QByteArray> <QDir> <QFile> <QFileInfo> <QString>
    <QStringList>)
set(KELVO_PCH_WIDGETS <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QCursor>
    <QDialog> <QGridLayout> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
    <QMouseEvent> <QPainter> <QPushButton> <QToolButton> <QVBoxLayout>)
set(KELVO_PCH_TESTS <gtest/gtest.h> <random> <QTemporaryDir>)

# kelvo_precompile(<target> <owner>): <target> uses the precompiled headers of
# <owner>, which builds them first. Two owners serve all libraries (the Qt Core layers, the Qt
# Widgets layers), since a header compiled once per target costs a build about as much as the
# sources it spares, and each takes some 150 MB.
function(kelvo_precompile target owner)
  if(NOT KELVO_PCH)
    return()
  endif()
  if(NOT target STREQUAL owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  get_property(widgets GLOBAL PROPERTY KELVO_WIDGETS_${target})
  set(headers ${KELVO_PCH_CORE})
  if(widgets)
    list(APPEND headers ${KELVO_PCH_WIDGETS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(kelvo_layer name dir)
  set(deps ${ARGN})
  # A layer's feature sub-folders (dimensions, text, ...) belong to it; a sub-folder that is a layer
  # of its own (canvas/commands under canvas) is named in KELVO_LAYER_FOLDERS and left to that layer.
  set(sources "")
  set(headers "")
  file(GLOB subdirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(folder ${CMAKE_SOURCE_DIR}/${dir} ${subdirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
    if(IS_DIRECTORY ${folder} AND (folder STREQUAL "${CMAKE_SOURCE_DIR}/${dir}" OR NOT rel IN_LIST KELVO_LAYER_FOLDERS))
      file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
      file(GLOB folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
      list(APPEND sources ${folder_sources})
      list(APPEND headers ${folder_headers})
    endif()
  endforeach()
  # Whether the layer sees Qt Widgets, directly or through a layer below.
  foreach(dep ${deps})
    get_property(dep_widgets GLOBAL PROPERTY KELVO_WIDGETS_${dep})
    if(dep STREQUAL "Qt6::Widgets" OR dep_widgets)
      set_property(GLOBAL PROPERTY KELVO_WIDGETS_kelvo_${name} TRUE)
    endif()
  endforeach()
  if(sources)
    add_library(kelvo_${name} STATIC ${sources} ${headers})
    target_include_directories(kelvo_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(kelvo_${name} PUBLIC ${deps})
    get_property(widgets GLOBAL PROPERTY KELVO_WIDGETS_kelvo_${name})
    if(name STREQUAL "platform" OR name STREQUAL "platform_gui")
      kelvo_precompile(kelvo_${name} kelvo_${name})
    elseif(widgets)
      kelvo_precompile(kelvo_${name} kelvo_platform_gui)
    else()
      kelvo_precompile(kelvo_${name} kelvo_platform)
    endif()
    kelvo_unity(kelvo_${name} ${KELVO_UNITY_BATCH})
  else()
    # A layer with no code yet still takes its place in the chain.
    add_library(kelvo_${name} INTERFACE)
    target_include_directories(kelvo_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(kelvo_${name} INTERFACE ${deps})
  endif()
  set(KELVO_LAYERS ${KELVO_LAYERS} "${name}|${dir}" CACHE INTERNAL "")
endfunction()

# One ctest entry per shard of about 30 tests (googletest's own sharding) rather than one per
# test: starting a sanitizer-built Qt program costs more than most tests do, so a process per test
# spent most of the suite's time on start-up. The test main's watchdog still stops and names a
# single test that hangs; the shard's timeout is only the last resort.
function(kelvo_test_shards target name)
  set(count 0)
  foreach(src ${ARGN})
    file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH lines n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  math(EXPR shards "(${count} + 29) / 30")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}/${i} COMMAND ${target})
    set_tests_properties(${name}/${i} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# kelvo_find_samples(<var>): the folder of the shared sample drawings of other programs, or "".
# They sit beside the checkout (one level further up for a worktree under a folder);
# KELVO_SAMPLES_DIR in the environment overrides.
function(kelvo_find_samples var)
  set(samples "")
  foreach(candidate $ENV{KELVO_SAMPLES_DIR} ${CMAKE_SOURCE_DIR}/../shared/samples
                    ${CMAKE_SOURCE_DIR}/../../shared/samples /work/shared/samples)
    if(samples STREQUAL "" AND EXISTS ${candidate}/jww)
      get_filename_component(samples ${candidate} ABSOLUTE)
    endif()
  endforeach()
  set(${var} "${samples}" PARENT_SCOPE)
endfunction()

function(kelvo_layer_tests)
  # Tests that need the shared sample drawings skip with a message when none is found.
  kelvo_find_samples(samples)
  if(samples STREQUAL "")
    message(WARNING "Shared sample drawings not found: the sample tests will skip")
  endif()
  add_library(kelvo_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/support/test_paths.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/support/test_paths.h)
  target_link_libraries(kelvo_test_main PUBLIC kelvo_platform_gui GTest::gtest GTest::gmock)
  target_include_directories(kelvo_test_main PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  # The folders tests read (the checkout's test data and the shared samples) are written beside
  # the test programs when the build is configured and read when a test program starts: no
  # compile command names them, so every clone shares the compiler-cache keys, and a build folder
  # anywhere (inside the checkout or not) finds its checkout's data.
  file(CONFIGURE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kelvo_test_folders.txt
       CONTENT "data=${CMAKE_SOURCE_DIR}/tests/data\nsamples=${samples}\n")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/test_paths.cpp PROPERTIES
      SKIP_PRECOMPILE_HEADERS ON)
  # The test main owns the test programs' precompiled headers, built with their flags.
  target_compile_options(kelvo_test_main PRIVATE -O0)
  if(KELVO_PCH)
    target_precompile_headers(kelvo_test_main PRIVATE ${KELVO_PCH_CORE} ${KELVO_PCH_WIDGETS}
                                                      ${KELVO_PCH_TESTS})
  endif()
  foreach(entry ${KELVO_LAYERS})
    string(REPLACE "|" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 dir)
    string(REGEX REPLACE "^src/" "tests/" testdir ${dir})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${testdir}/*_test.cpp)
    # A family's tests and their helpers sit in the family's folder, as its code does; a folder of
    # a layer of its own (tests/canvas/commands under tests/canvas) is left to that layer.
    set(family_helper_files "")
    file(GLOB test_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${testdir}/*)
    foreach(folder ${test_folders})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
      string(REGEX REPLACE "^tests/" "src/" code_folder ${rel})
      if(IS_DIRECTORY ${folder} AND NOT code_folder IN_LIST KELVO_LAYER_FOLDERS)
        file(GLOB family_tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
        file(GLOB family_helpers CONFIGURE_DEPENDS ${folder}/*_fixture.cpp ${folder}/*.h)
        list(APPEND tests ${family_tests})
        list(APPEND family_helper_files ${family_helpers})
      endif()
    endforeach()
    file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${testdir}/*_fixture.cpp
                                        ${CMAKE_SOURCE_DIR}/${testdir}/*.h)
    list(APPEND helpers ${family_helper_files})
    if(tests)
      add_executable(kelvo_${name}_tests ${tests} ${helpers})
      target_link_libraries(kelvo_${name}_tests PRIVATE kelvo_${name} kelvo_test_main)
      # The tests' own code is compiled without optimisation: it is half of the build's compile
      # time and little of the tests' run time, which is spent in the layers (still at -O1).
      target_compile_options(kelvo_${name}_tests PRIVATE -O0)
      if(KELVO_PCH)
        target_precompile_headers(kelvo_${name}_tests REUSE_FROM kelvo_test_main)
      endif()
      kelvo_unity(kelvo_${name}_tests ${KELVO_UNITY_TEST_BATCH})
      kelvo_test_shards(kelvo_${name}_tests ${name} ${tests})
    endif()
  endforeach()
endfunction()

# The bench sources as one object library in batches, compiled only.
function(kelvo_bench_sources_check)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  add_library(kelvo_bench_sources OBJECT ${benches})
  target_link_libraries(kelvo_bench_sources PRIVATE kelvo_mainwindow benchmark::benchmark)
  # Only compiled, never run here: no optimisation to pay for.
  target_compile_options(kelvo_bench_sources PRIVATE -O0)
  kelvo_unity(kelvo_bench_sources ${KELVO_UNITY_TEST_BATCH})
endfunction()

function(kelvo_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(src ${benches})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_link_libraries(${stem} PRIVATE kelvo_mainwindow benchmark::benchmark benchmark::benchmark_main)
  endforeach()
  # The window bench sends its keys and wheel turns through the X server (XTEST).
  pkg_check_modules(XCB_XTEST IMPORTED_TARGET xcb-xtest)
  if(XCB_XTEST_FOUND AND XCB_LIBRARY)
    target_link_libraries(window_step_bench PRIVATE PkgConfig::XCB_XTEST ${XCB_LIBRARY})
  endif()
endfunction()
