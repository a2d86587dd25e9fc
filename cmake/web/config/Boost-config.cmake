# Only the header-only parts of Boost reach the web build.
if(NOT TARGET Boost::headers)
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_PREFIX}/include")
endif()
set(Boost_FOUND TRUE)
