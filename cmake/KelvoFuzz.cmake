# libFuzzer targets, built only with clang: each links just the sources it exercises, so that the
# rest of the program need not build with clang.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "KELVO_FUZZ needs clang; no fuzz targets")
  return()
endif()

# A target fuzz/<name>.cpp built with the sources given.
function(kelvo_fuzz_target name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE Qt6::Core)
endfunction()

file(GLOB jww_archive_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/files/jww_*.cpp)
kelvo_fuzz_target(jww_archive_fuzz ${jww_archive_sources} ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp
                  ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp ${CMAKE_SOURCE_DIR}/src/platform/file_read.cpp)

file(GLOB jwc_archive_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/files/jwc_archive*.cpp)
kelvo_fuzz_target(jwc_reader_fuzz ${jwc_archive_sources} ${CMAKE_SOURCE_DIR}/src/platform/binary_stream.cpp
                  ${CMAKE_SOURCE_DIR}/src/platform/charset.cpp ${CMAKE_SOURCE_DIR}/src/platform/format.cpp)
