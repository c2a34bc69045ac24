# stampella_library(NAME FOLDER [LINKS...])
#
# A static library of the .cpp and .h files directly in FOLDER (relative to the source root).
# Its headers are included from the source root ("framework/core/Text.h"), but through an include
# root of the library's own in the build tree that holds links to its headers only. A library,
# and whoever links it, sees the headers of what it links and nothing else, so an include that
# runs the wrong way fails to compile. scripts/check-architecture.sh states the same rules.
function(stampella_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})

  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(header_name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
