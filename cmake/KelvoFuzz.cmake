# libFuzzer targets, built only with clang. The fuzz preset compiles every source with the fuzzer's
# coverage (-fsanitize=fuzzer-no-link), so each target is its fuzz/<name>.cpp linked with the layer
# libraries as they are built, and each source is compiled once for all targets.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()

# kelvo_fuzz_target(<name> <libraries>): fuzz/<name>.cpp with the fuzzer's main.
function(kelvo_fuzz_target name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  # A fuzz target declares no Qt object: no moc step and no empty moc source to compile.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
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
