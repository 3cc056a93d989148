# Unity batches: the sources of a library or test program compiled a few at a time as one
# translation unit, so that the headers they share are parsed, and the inline code they share is
# compiled, once per batch instead of once per source.
#
# cmake/unity_batches.py packs the batches: no two sources of a batch define the same name at
# namespace scope (the file-local helpers `struct Board`, `kTol` of many test files), so adding a
# file rarely makes a batch fail. The batch files include their sources by the path under the
# source tree, which keeps them, and the compiler cache's keys, the same in every checkout (CMake's
# own UNITY_BUILD writes absolute paths, so a fresh clone elsewhere missed the cache).
# A source is packed again whenever it changes (the configure step re-runs: a few seconds).
option(KELVO_UNITY "Compile each library and test program in unity batches" ON)
# A test source is mostly the headers it includes (GoogleTest, Qt Widgets, the fixtures): eight of
# them compile in a third of their time alone, sixteen in about a quarter. A library source
# carries more code of its own, compiled at -O1.
set(KELVO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a library")
set(KELVO_UNITY_TEST_BATCH 16 CACHE STRING "Sources per unity batch of a test program")
# Sources that stay out of every batch: name one here when it cannot share a translation unit and
# renaming its clashing name is not cheap.
# (libwmf and libUEMF declare C functions of the same names differently.)
set(KELVO_UNITY_SKIP src/platform/gui/metafile_drawing.cpp)

find_package(Python3 COMPONENTS Interpreter QUIET)

# kelvo_unity(<target> <batch size>): compiles the target's .cpp sources in unity batches.
function(kelvo_unity target size)
  if(NOT KELVO_UNITY OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(candidates "")
  foreach(src ${sources})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(NOT rel IN_LIST KELVO_UNITY_SKIP)
      list(APPEND candidates ${src})
    endif()
  endforeach()
  execute_process(
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_batches.py ${size}
              ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/unity/${target} ${candidates}
      OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake/unity_batches.py failed for ${target}")
  endif()
  string(REGEX MATCHALL "batch [^\n]+" batches "${lines}")
  string(REGEX MATCHALL "packed [^\n]+" packed "${lines}")
  list(TRANSFORM batches REPLACE "^batch " "")
  list(TRANSFORM packed REPLACE "^packed " "")
  if(batches)
    # The packed sources stay in the target (for editors) but are compiled through their batch.
    set_source_files_properties(${packed} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${candidates}
               ${CMAKE_SOURCE_DIR}/cmake/unity_batches.py)
endfunction()
