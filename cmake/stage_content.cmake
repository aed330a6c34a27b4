cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=... -DOUT_DIR=... -DSTAMP=... -P stage_content.cmake
# Copies the packaged content sources into the built content folder, so one folder holds all the
# game reads. Files gone from the sources go from the copy too; the folder's built parts (level
# data, art, catalog, table archive) are left alone.
file(GLOB children RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(child ${children})
  # The level sources are the level builder's input, not content the game reads.
  if(child STREQUAL "level_sources" OR NOT IS_DIRECTORY "${SOURCE_DIR}/${child}")
    continue()
  endif()
  file(GLOB_RECURSE wanted RELATIVE "${SOURCE_DIR}/${child}" "${SOURCE_DIR}/${child}/*")
  file(GLOB_RECURSE present RELATIVE "${OUT_DIR}/${child}" "${OUT_DIR}/${child}/*")
  foreach(file ${present})
    if(NOT file IN_LIST wanted)
      file(REMOVE "${OUT_DIR}/${child}/${file}")
    endif()
  endforeach()
  foreach(file ${wanted})
    get_filename_component(dir "${OUT_DIR}/${child}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE_DIR}/${child}/${file}" "${OUT_DIR}/${child}/${file}" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
