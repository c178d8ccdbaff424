# tavix_layer(<folder> SEES <folder>... SOURCES <file>... [LINKS <target>...])
#
# Builds <folder>/ as the static library tavix_<folder>. Its sources are compiled against an include
# root of their own that holds only <folder> and the folders named after SEES (as links into the
# source tree), so that an include of a layer above does not compile. The root is not handed on to
# whoever links the library: the tests and the tools name the tree's root themselves.
function(tavix_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEES;SOURCES;LINKS")
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  foreach(seen ${folder} ${arg_SEES})
    if(NOT EXISTS ${root}/${seen})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${root}/${seen} SYMBOLIC)
    endif()
  endforeach()
  add_library(tavix_${folder} STATIC ${arg_SOURCES})
  target_include_directories(tavix_${folder} PRIVATE ${root})
  target_link_libraries(tavix_${folder} PUBLIC tavix_platform ${arg_LINKS})
  set(TAVIX_LAYER_ROOT_${folder} ${root} PARENT_SCOPE)
endfunction()
