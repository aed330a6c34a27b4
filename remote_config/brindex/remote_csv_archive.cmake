# Packs the packaged table archive: cmake -DSOURCE_DIR=... -DSTAGE_DIR=... -DOUTPUT=...
#   -DCONFIG_VERSION=n -DCMS_VERSION=n -P remote_csv_archive.cmake
# Tables named "cms_*.csv" go into CMS, the others into Config; each folder gets its index
# ("config_index.json", "cms_index.json") with the MD5 of every table's text (a leading
# byte-order mark is not part of the text).
foreach(var SOURCE_DIR STAGE_DIR OUTPUT CONFIG_VERSION CMS_VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "remote_csv_archive: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}/Config" "${STAGE_DIR}/CMS")
file(GLOB tables "${SOURCE_DIR}/*.csv")
list(SORT tables)

set(config_entries "")
set(cms_entries "")
foreach(table ${tables})
  get_filename_component(name "${table}" NAME)
  if(NOT name MATCHES "^[A-Za-z0-9_.-]+\\.csv$")
    message(FATAL_ERROR "remote_csv_archive: ${name} is not a plain table file name")
  endif()
  file(READ "${table}" head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    file(READ "${table}" text OFFSET 3)
  else()
    file(READ "${table}" text)
  endif()
  string(MD5 md5 "${text}")
  if(name MATCHES "^cms_")
    set(kind CMS)
    list(APPEND cms_entries "\"${name}\": {\"md5\": \"${md5}\"}")
  else()
    set(kind Config)
    list(APPEND config_entries "\"${name}\": {\"md5\": \"${md5}\"}")
  endif()
  file(COPY "${table}" DESTINATION "${STAGE_DIR}/${kind}")
endforeach()

function(write_index file version entries)
  list(JOIN entries ",\n    " body)
  if(body STREQUAL "")
    set(resource "{}")
  else()
    set(resource "{\n    ${body}\n  }")
  endif()
  file(WRITE "${file}" "{\n  \"Data\": {\"version\": ${version}},\n  \"Resource\": ${resource}\n}\n")
endfunction()
write_index("${STAGE_DIR}/Config/config_index.json" "${CONFIG_VERSION}" "${config_entries}")
write_index("${STAGE_DIR}/CMS/cms_index.json" "${CMS_VERSION}" "${cms_entries}")

get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}" --format=zip Config CMS
  WORKING_DIRECTORY "${STAGE_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "remote_csv_archive: packing ${OUTPUT} failed")
endif()
