# The fuzz targets: fuzz/<name>.cpp, each linked with the layer libraries it reads into.
#
# In the fuzz preset (clang) every source is compiled with the fuzzer's coverage
# (-fsanitize=fuzzer-no-link) and each target gets libFuzzer's main, to fuzz by hand.
# In the test build each target gets fuzz/replay_main.cpp instead and a ctest entry that replays
# its seed corpus tests/data/<name>_corpus/ and the shared sample drawings of its format (the
# name's first word: jww, dxf ...): the same checks under the same sanitizers as the tests, from
# the libraries the test build has compiled already.
if(KELVO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()
if(NOT KELVO_FUZZ)
  kelvo_find_samples(kelvo_fuzz_samples)
  # The replay main is the same for every target: compiled once, linked into each.
  add_library(kelvo_fuzz_replay_main OBJECT ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  set_target_properties(kelvo_fuzz_replay_main PROPERTIES AUTOMOC OFF)
endif()

# kelvo_fuzz_target(<name> <libraries>)
function(kelvo_fuzz_target name)
  if(KELVO_FUZZ)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp $<TARGET_OBJECTS:kelvo_fuzz_replay_main>)
    # A target with nothing to replay fails its entry: the replay main refuses an empty list.
    set(inputs ${CMAKE_SOURCE_DIR}/tests/data/${name}_corpus)
    string(REGEX REPLACE "_.*" "" format ${name})
    if(NOT kelvo_fuzz_samples STREQUAL "" AND IS_DIRECTORY ${kelvo_fuzz_samples}/${format})
      list(APPEND inputs ${kelvo_fuzz_samples}/${format})
    endif()
    add_test(NAME fuzz_replay/${name} COMMAND ${name} ${inputs})
    set_tests_properties(fuzz_replay/${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  # A fuzz target declares no Qt object: no moc step and no empty moc source to compile.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# The file readers and what they read into: the drawing, its store and the settings.
kelvo_fuzz_target(jww_archive_fuzz kelvo_files)
kelvo_fuzz_target(native_file_fuzz kelvo_files)
kelvo_fuzz_target(jww_convert_fuzz kelvo_files)
kelvo_fuzz_target(dxf_reader_fuzz kelvo_files)
kelvo_fuzz_target(jwc_reader_fuzz kelvo_files)
kelvo_fuzz_target(finishing_schedule_fuzz kelvo_files)
# The settings export file and the paint-page files of the settings dialog.
kelvo_fuzz_target(settings_export_fuzz kelvo_settings kelvo_platform_gui)
kelvo_fuzz_target(paint_page_file_fuzz kelvo_settings kelvo_platform_gui)
# The coordinate file of the coordinate form.
kelvo_fuzz_target(coordinate_file_fuzz kelvo_calc_objects)
# Clipboard text from any program: ruled tables and drawing-command answers.
kelvo_fuzz_target(clipboard_table_fuzz kelvo_calc_objects)
kelvo_fuzz_target(drawing_command_text_fuzz kelvo_calc_objects)
# The element stock another program may have left on the clipboard under the stock's format.
kelvo_fuzz_target(clipboard_stock_fuzz kelvo_store kelvo_platform_gui)
# Fitting and line-symbol definition files a user picks.
kelvo_fuzz_target(fitting_definition_fuzz kelvo_calc_objects)
kelvo_fuzz_target(line_symbol_fuzz kelvo_calc_objects)
# The steel splice list file a user imports and the list kept in the settings.
kelvo_fuzz_target(steel_splice_list_fuzz kelvo_calc_objects)
# The records of the explanatory figure view, from a file a user names.
kelvo_fuzz_target(beam_figure_records_fuzz kelvo_evaluators)
# The metafile check and conversion that picture files named by drawings go through.
kelvo_fuzz_target(metafile_fuzz kelvo_platform_gui)
# The shape files of the shape library: JWK libraries, JWS shapes and the program's own.
kelvo_fuzz_target(jwk_file_fuzz kelvo_shapes)
kelvo_fuzz_target(jws_archive_fuzz kelvo_shapes)
kelvo_fuzz_target(shape_file_fuzz kelvo_shapes)
# The fittings and line-symbol definition files built as shapes for the pickers.
kelvo_fuzz_target(definition_shape_fuzz kelvo_shapes)
# Parametric shape scripts and the drawing-command text they write.
kelvo_fuzz_target(parametric_script_fuzz kelvo_shapes)
