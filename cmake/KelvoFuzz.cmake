# libFuzzer targets, built only with clang: each links just the sources it exercises, so that the
# rest of the program need not build with clang.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()

file(GLOB jww_archive_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/files/jww_*.cpp)
add_executable(jww_archive_fuzz ${CMAKE_SOURCE_DIR}/fuzz/jww_archive_fuzz.cpp ${jww_archive_sources}
               ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/file_read.cpp)
target_include_directories(jww_archive_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(jww_archive_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(jww_archive_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(jww_archive_fuzz PRIVATE Qt6::Core)

file(GLOB jwc_archive_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/files/jwc_archive*.cpp)
add_executable(jwc_reader_fuzz ${CMAKE_SOURCE_DIR}/fuzz/jwc_reader_fuzz.cpp ${jwc_archive_sources}
               ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/format.cpp)
target_include_directories(jwc_reader_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(jwc_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(jwc_reader_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(jwc_reader_fuzz PRIVATE Qt6::Core)
