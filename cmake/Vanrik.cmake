# The headers precompiled with VANRIK_PCH: those that most files include and that never change with the sources.
set(VANRIK_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <vector>
    <QByteArray> <QList> <QObject> <QString> <QStringList> <QVariant> <QCoroTask>)

# Precompiles the common headers and the given further ones for the target (with VANRIK_PCH only). A target of a few
# files is left alone: building its header would cost more than it saves.
function(vanrik_precompile_headers target)
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  if(VANRIK_PCH AND _count GREATER_EQUAL 4)
    target_precompile_headers(${target} PRIVATE ${VANRIK_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# A build from scratch (CI) compiles the many small files of a library in batches: the headers they share are parsed
# once per batch. Off for everyday builds, where a changed file should recompile alone.
option(VANRIK_UNITY "Compile each library in batches of files (unity build)" OFF)
set(VANRIK_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")

# Every library globs its own folder so that adding a class never needs a CMake edit.
# A folder with no sources yet becomes an interface library, so the tree builds at every step.
# PCH names further headers to precompile for it (see vanrik_precompile_headers).
function(vanrik_add_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  set(_cpp ${_srcs})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    vanrik_precompile_headers(${name} ${ARG_PCH})
    if(VANRIK_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VANRIK_UNITY_BATCH_SIZE})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # In a batch no file is the main file, so g++ flags every coroutine frame holding a file-local type.
        target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest binary per library; every test binary gets the shared test main. FILES (relative to dir) builds
# only those instead of the whole folder.
function(vanrik_add_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH;FILES" ${ARGN})
  if(ARG_FILES)
    list(TRANSFORM ARG_FILES PREPEND ${dir}/ OUTPUT_VARIABLE _srcs)
  else()
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  endif()
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE vanrik_testmain ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vanrik_precompile_headers(${name} <gtest/gtest.h> ${ARG_PCH})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LC_ALL=C.UTF-8"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TIMEOUT 900)
endfunction()

# Copies the embedding runtime's library beside the target's executable, where the program loads it from.
function(vanrik_copy_onnxruntime target)
  if(VANRIK_ONNXRUNTIME_DIR AND EXISTS ${VANRIK_ONNXRUNTIME_DIR}/lib/libonnxruntime.so.1)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VANRIK_ONNXRUNTIME_DIR}/lib/libonnxruntime.so.1
              $<TARGET_FILE_DIR:${target}>)
  endif()
endfunction()
