# libFuzzer targets, built only with clang. Each compiles the sources it exercises with the fuzzer's
# coverage; the archive target needs nothing else, the conversion target links the layers below.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()

set(jww_archive_sources ${CMAKE_SOURCE_DIR}/src/files/jww_archive_reader.cpp
    ${CMAKE_SOURCE_DIR}/src/files/jww_archive_writer.cpp ${CMAKE_SOURCE_DIR}/src/files/jww_block_list.cpp
    ${CMAKE_SOURCE_DIR}/src/files/jww_header_defaults.cpp)
add_executable(jww_archive_fuzz ${CMAKE_SOURCE_DIR}/fuzz/jww_archive_fuzz.cpp ${jww_archive_sources}
               ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/file_read.cpp ${CMAKE_SOURCE_DIR}/src/platform/file_write.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/memory_hints.cpp)
target_include_directories(jww_archive_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(jww_archive_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(jww_archive_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(jww_archive_fuzz PRIVATE Qt6::Core)

add_executable(native_file_fuzz ${CMAKE_SOURCE_DIR}/fuzz/native_file_fuzz.cpp
               ${CMAKE_SOURCE_DIR}/src/files/native_archive_reader.cpp ${CMAKE_SOURCE_DIR}/src/files/native_archive_writer.cpp
               ${CMAKE_SOURCE_DIR}/src/store/element_record.cpp ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp ${CMAKE_SOURCE_DIR}/src/platform/format.cpp)
target_include_directories(native_file_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(native_file_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(native_file_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(native_file_fuzz PRIVATE Qt6::Core)

# Archive bytes to a drawing: the JWW sources with coverage, the drawing and its layers as built.
add_executable(jww_convert_fuzz ${CMAKE_SOURCE_DIR}/fuzz/jww_convert_fuzz.cpp ${jww_archive_sources}
               ${CMAKE_SOURCE_DIR}/src/files/jww_convert_read.cpp ${CMAKE_SOURCE_DIR}/src/files/jww_convert_write.cpp)
target_include_directories(jww_convert_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(jww_convert_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(jww_convert_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(jww_convert_fuzz PRIVATE kelvo_settings kelvo_drawing)

# The DXF reader needs the drawing beneath it: the store, the text measure and what they use.
file(GLOB dxf_reader_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/files/dxf_*.cpp ${CMAKE_SOURCE_DIR}/src/drawing/*.cpp
     ${CMAKE_SOURCE_DIR}/src/store/*.cpp ${CMAKE_SOURCE_DIR}/src/text/*.cpp
     ${CMAKE_SOURCE_DIR}/src/geometry/*.cpp ${CMAKE_SOURCE_DIR}/src/settings/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/gui/*.cpp)
add_executable(dxf_reader_fuzz ${CMAKE_SOURCE_DIR}/fuzz/dxf_reader_fuzz.cpp ${dxf_reader_sources})
target_include_directories(dxf_reader_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(dxf_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(dxf_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(dxf_reader_fuzz PRIVATE Qt6::Widgets Qt6::Gui Qt6::PrintSupport Qt6::Svg Qt6::Core)

# JWC bytes to records and to a drawing, and back.
file(GLOB jwc_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/files/jwc_*.cpp)
add_executable(jwc_reader_fuzz ${CMAKE_SOURCE_DIR}/fuzz/jwc_reader_fuzz.cpp ${jwc_sources})
target_include_directories(jwc_reader_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(jwc_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(jwc_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(jwc_reader_fuzz PRIVATE kelvo_settings kelvo_drawing)
