# Configures the project as a part of another one (add_subdirectory from a wrapper folder) and checks that every
# path of the build names the project's own folder, never the parent's: Qt would otherwise make empty translation
# files in the parent and every user text would be empty.
# Arguments: -DSOURCE_DIR=<the project> -DWORK_DIR=<a scratch folder> -DGENERATOR=<generator>
cmake_minimum_required(VERSION 3.25)

set(outer "${WORK_DIR}/outer")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${outer}")
file(WRITE "${outer}/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(vanrik_as_a_part LANGUAGES C CXX)\n"
  "add_subdirectory(\"${SOURCE_DIR}\" vanrik)\n")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${outer}" -B "${build}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DVANRIK_BUILD_TESTS=OFF -DVANRIK_BUILD_BENCHMARKS=OFF
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring as a part of another project failed:\n${output}")
endif()
if(output MATCHES "does not exist")
  message(FATAL_ERROR "The build names a file that does not exist:\n${output}")
endif()

file(GLOB_RECURSE ninja_files "${build}/*.ninja")
foreach(ninja_file IN LISTS ninja_files)
  file(READ "${ninja_file}" content)
  string(FIND "${content}" "${outer}/assets" parent_path)
  if(NOT parent_path EQUAL -1)
    message(FATAL_ERROR "${ninja_file} names a file in the parent project's folder ${outer}/assets.")
  endif()
  string(FIND "${content}" "${SOURCE_DIR}/assets/translations/vanrik_de.ts" own_translation)
  if(NOT own_translation EQUAL -1)
    set(found_own_translation TRUE)
  endif()
endforeach()
if(NOT found_own_translation)
  message(FATAL_ERROR "The build does not compile ${SOURCE_DIR}/assets/translations/vanrik_de.ts.")
endif()
if(EXISTS "${outer}/assets")
  message(FATAL_ERROR "Configuring made ${outer}/assets in the parent project's folder.")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
