# Where the hand-drawn pictograms live and where their rendered PNGs go. The program finds its
# pictures in an "Images" folder beside the executable, by the catalogue's "IconPath"
# ("Assets/ElementIcons/Sensors/om.png" -> Images/Assets/ElementIcons/Sensors/om.png).
set(VANRIK_PICTOGRAM_SOURCES ${PROJECT_SOURCE_DIR}/assets/ElementIcons)
set(VANRIK_IMAGES_DIR ${PROJECT_BINARY_DIR}/Images)
# Large enough for the canvas at high zoom and for printed exports; the views scale down.
set(VANRIK_PICTOGRAM_SIZE 256 CACHE STRING "Edge length in pixels of the rendered element-type pictograms")

# Puts the rendered pictograms into an "Images" folder beside the target's executable, and keeps
# them current whenever a source changes.
function(vanrik_install_pictograms target)
  get_property(_pngs GLOBAL PROPERTY VANRIK_PICTOGRAM_PNGS)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_images.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VANRIK_IMAGES_DIR} $<TARGET_FILE_DIR:${target}>/Images
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_pngs} vanrik_pictogram_pngs
    VERBATIM)
  add_custom_target(${target}_images DEPENDS ${_stamp})
  add_dependencies(${target} ${target}_images)
endfunction()
