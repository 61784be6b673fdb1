# The same sources build the same bytes wherever they lie and whenever they are built.
# Paths that compilers write into objects (debug info, __FILE__, assertion texts) name
# the trees relatively; the later map wins, so the build tree is named even where it lies
# inside the source tree. The Windows linker stamps no time into the PE header.
# ORLINDE_ROOT: the repository's root, where a tree's project is not at the root (fuzz).
if(NOT ORLINDE_ROOT)
  set(ORLINDE_ROOT ${PROJECT_SOURCE_DIR})
endif()
add_compile_options(
  "-ffile-prefix-map=${ORLINDE_ROOT}=."
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
