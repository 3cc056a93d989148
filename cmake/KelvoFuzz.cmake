# libFuzzer targets, built only with clang. Each compiles the sources it exercises with the fuzzer's
# coverage; the archive targets need nothing else, the conversion targets link the layers below.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()

# kelvo_fuzz_target(<name> SOURCES <files under src/...> [LIBS <libraries>]): fuzz/<name>.cpp with
# the sources instrumented, linked with the libraries as they are built.
function(kelvo_fuzz_target name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
endfunction()

set(fuzz_src ${CMAKE_SOURCE_DIR}/src)
set(jww_archive_sources ${fuzz_src}/files/jww_archive_reader.cpp ${fuzz_src}/files/jww_archive_writer.cpp
    ${fuzz_src}/files/jww_block_list.cpp ${fuzz_src}/files/jww_header_defaults.cpp)

kelvo_fuzz_target(jww_archive_fuzz
  SOURCES ${jww_archive_sources} ${fuzz_src}/platform/binary_stream.cpp ${fuzz_src}/platform/charset.cpp
          ${fuzz_src}/platform/file_read.cpp ${fuzz_src}/platform/file_write.cpp ${fuzz_src}/platform/memory_hints.cpp
  LIBS Qt6::Core)

kelvo_fuzz_target(native_file_fuzz
  SOURCES ${fuzz_src}/files/native_archive_reader.cpp ${fuzz_src}/files/native_archive_writer.cpp
          ${fuzz_src}/store/element_record.cpp ${fuzz_src}/platform/binary_stream.cpp ${fuzz_src}/platform/charset.cpp
          ${fuzz_src}/platform/format.cpp
  LIBS Qt6::Core)

# Archive bytes to a drawing: the JWW sources with coverage, the drawing and its layers as built.
kelvo_fuzz_target(jww_convert_fuzz
  SOURCES ${jww_archive_sources} ${fuzz_src}/files/jww_convert_read.cpp ${fuzz_src}/files/jww_convert_write.cpp
          ${fuzz_src}/files/block_placement.cpp
  LIBS kelvo_settings kelvo_drawing)

# The DXF reader needs the drawing beneath it: the store, the text measure and what they use.
file(GLOB dxf_reader_sources CONFIGURE_DEPENDS
     ${fuzz_src}/files/dxf_*.cpp ${fuzz_src}/files/block_placement.cpp ${fuzz_src}/drawing/*.cpp ${fuzz_src}/store/*.cpp ${fuzz_src}/text/*.cpp ${fuzz_src}/geometry/*.cpp
     ${fuzz_src}/settings/*.cpp ${fuzz_src}/platform/*.cpp ${fuzz_src}/platform/gui/*.cpp)
kelvo_fuzz_target(dxf_reader_fuzz
  SOURCES ${dxf_reader_sources}
  LIBS Qt6::Widgets Qt6::Gui Qt6::PrintSupport Qt6::Svg Qt6::Core)

# JWC bytes to records and to a drawing, and back.
file(GLOB jwc_sources CONFIGURE_DEPENDS ${fuzz_src}/files/jwc_*.cpp)
kelvo_fuzz_target(jwc_reader_fuzz SOURCES ${jwc_sources} LIBS kelvo_settings kelvo_drawing)

# The settings export file and the paint-page files of the settings dialog.
set(settings_file_sources ${fuzz_src}/settings/settings_export_file.cpp ${fuzz_src}/settings/settings_form.cpp
    ${fuzz_src}/platform/binary_stream.cpp ${fuzz_src}/platform/charset.cpp ${fuzz_src}/platform/format.cpp
    ${fuzz_src}/platform/numeric.cpp)
kelvo_fuzz_target(settings_export_fuzz SOURCES ${settings_file_sources} LIBS Qt6::Core)
kelvo_fuzz_target(paint_page_file_fuzz SOURCES ${settings_file_sources} LIBS Qt6::Core)
