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

# A build from scratch (CI) compiles the many small files of a library or test binary in batches: the headers they
# share are parsed once per batch. Off for everyday builds, where a changed file should recompile alone.
option(VANRIK_UNITY "Compile each library and test binary in batches of files (unity build)" OFF)
# Sixteen: every batch compiles the inline and template code its files share once more, which is most of its time.
set(VANRIK_UNITY_BATCH_SIZE 16 CACHE STRING "Files per batch of a unity build")
if(VANRIK_UNITY)
  # A batch of test files takes up to about 190 MB per file to compile: as many at once as the memory holds, so that
  # a machine with many cores and little memory does not run out of it.
  cmake_host_system_information(RESULT _vanrik_memory QUERY AVAILABLE_PHYSICAL_MEMORY)
  math(EXPR _vanrik_batch_jobs "${_vanrik_memory} / (190 * ${VANRIK_UNITY_BATCH_SIZE})")
  if(_vanrik_batch_jobs LESS 1)
    set(_vanrik_batch_jobs 1)
  endif()
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS vanrik_batches=${_vanrik_batch_jobs})
endif()

# The batches of a target: the .cpp files of one folder in name order, VANRIK_UNITY_BATCH_SIZE at a time, each batch
# one file in the build folder that includes them by relative paths. Batches never mix folders, so only neighbours
# must keep their file-local names apart; relative paths keep the compiler cache valid for a clone at another path
# (CMake's own unity files name the sources by absolute path). A file with compile settings of its own, or one that
# includes its own moc output, stays alone. Runs at the end of the target's folder, once every property is set.
function(vanrik_batch_sources target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  set(_kept)
  set(_folders)
  foreach(_src IN LISTS _sources)
    get_filename_component(_abs "${_src}" ABSOLUTE BASE_DIR "${_source_dir}")
    set(_alone FALSE)
    if(NOT _abs MATCHES "\\.cpp$")
      set(_alone TRUE)
    else()
      foreach(_property COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(_value "${_abs}" ${_property})
        if(_value)
          set(_alone TRUE)
        endif()
      endforeach()
      file(STRINGS "${_abs}" _moc REGEX "^#include \".*\\.moc\"")
      if(_moc)
        set(_alone TRUE)
      endif()
    endif()
    if(_alone)
      list(APPEND _kept "${_src}")
    else()
      get_filename_component(_folder "${_abs}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${_folder}" _key)
      if(NOT DEFINED _files_${_key})
        list(APPEND _folders "${_folder}")
      endif()
      list(APPEND _files_${_key} "${_abs}")
    endif()
  endforeach()
  set(_out_dir "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}")
  set(_batches)
  foreach(_folder IN LISTS _folders)
    string(MAKE_C_IDENTIFIER "${_folder}" _key)
    set(_files ${_files_${_key}})
    list(SORT _files)
    list(LENGTH _files _count)
    file(RELATIVE_PATH _name "${PROJECT_SOURCE_DIR}" "${_folder}")
    string(MAKE_C_IDENTIFIER "${_name}" _name)
    set(_index 0)
    set(_position 0)
    set(_content "")
    foreach(_file IN LISTS _files)
      file(RELATIVE_PATH _relative "${_out_dir}" "${_file}")
      string(APPEND _content "#include \"${_relative}\"\n")
      math(EXPR _position "${_position} + 1")
      math(EXPR _done "${_index} * ${VANRIK_UNITY_BATCH_SIZE} + ${_position}")
      if(_position EQUAL VANRIK_UNITY_BATCH_SIZE OR _done EQUAL _count)
        if(_position EQUAL 1)
          list(APPEND _kept "${_file}")
        else()
          set(_batch "${_out_dir}/${_name}_${_index}.cpp")
          # Written only when it changed, so a new configure recompiles nothing.
          file(WRITE "${_batch}.new" "${_content}")
          configure_file("${_batch}.new" "${_batch}" COPYONLY)
          list(APPEND _batches "${_batch}")
        endif()
        math(EXPR _index "${_index} + 1")
        set(_position 0)
        set(_content "")
      endif()
    endforeach()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_batches})
  set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE vanrik_batches)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch no file is the main file, so g++ flags every coroutine frame holding a file-local type.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Batches the target's sources with VANRIK_UNITY, once its folder's CMake file has set every property.
function(vanrik_batch_later target)
  if(VANRIK_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vanrik_batch_sources ${target})")
  endif()
endfunction()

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
    vanrik_batch_later(${name})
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
  vanrik_batch_later(${name})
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

# Copies the code scanner's decoder (and its licence) into the web client folder beside the target's executable.
function(vanrik_copy_scanner_decoder target)
  if(VANRIK_SCANNER_DECODER_DIR AND EXISTS ${VANRIK_SCANNER_DECODER_DIR}/zxing.min.js)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/webclient/vendor
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VANRIK_SCANNER_DECODER_DIR}/zxing.min.js
              ${VANRIK_SCANNER_DECODER_DIR}/LICENSE $<TARGET_FILE_DIR:${target}>/webclient/vendor)
  endif()
endfunction()
