# Each product folder is a static library, a layer that links only the layers below it;
# the arrows are the LAYERS of each folder's CMakeLists.txt (docs/architecture.md agrees):
#
#   app     ->  about, scene
#   about   ->  platform, resources
#   scene   ->  mesh  ->  render  ->  platform, resources
#
# A layer's headers are reachable as "<folder>/<file>.h" only from the layer itself and
# from the layers that link it: the include path holds a view of each folder of its own
# (build/<tree>/layers/<folder>/<folder>, a link to the source folder), never the source
# root. So a header of a higher layer is not found, and including one fails the build.

# orlinde_add_layer(<folder> [SOURCES <files...>] [PLATFORM <stems...>]
#                   [LAYERS <lower folders...>] [LIBRARIES <other libraries...>])
# PLATFORM adds <stem>_win32.cpp or <stem>_linux.cpp for each stem. The target is
# orlinde_<folder>.
function(orlinde_add_layer folder)
  cmake_parse_arguments(arg "" "" "SOURCES;PLATFORM;LAYERS;LIBRARIES" ${ARGN})
  set(target orlinde_${folder})
  add_library(${target} STATIC ${arg_SOURCES})
  foreach(stem IN LISTS arg_PLATFORM)
    target_sources(${target} PRIVATE ${stem}_${ORLINDE_PLATFORM}.cpp)
  endforeach()
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
  foreach(layer IN LISTS arg_LAYERS)
    target_link_libraries(${target} PUBLIC orlinde_${layer})
  endforeach()
  target_link_libraries(${target} PUBLIC ${arg_LIBRARIES} PRIVATE orlinde_warnings)
endfunction()
