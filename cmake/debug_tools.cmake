# corvane_debug_tools_default(BUILD_TYPE OUT)
# Whether a build of this type carries the developers' config mock and config panel: debug builds
# only, so that no content setting can switch them on in a game that is shipped.
function(corvane_debug_tools_default build_type out)
  if(build_type MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()
