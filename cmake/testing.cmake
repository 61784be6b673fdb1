# GoogleTest for both targets: Debian's package natively; for Windows built from Debian's
# source copy with the mingw toolchain (the test programs then run under Wine).
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# The stage's command line (stage/), built in the Linux tree. A Windows tree
# runs its tests with the one of the Linux tree next to it.
if(WIN32)
  set(ORLINDE_STAGE_COMMAND ${ORLINDE_HOST_TREE}/stage/orlinde-stage)
  math(EXPR ORLINDE_WINE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
  # Every Windows test program runs under a Wine of its own, on a display of its own.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${ORLINDE_STAGE_COMMAND} --tree ${CMAKE_BINARY_DIR} --wine ${ORLINDE_WINE_BITS} --)
else()
  set(ORLINDE_STAGE_COMMAND $<TARGET_FILE:orlinde-stage>)
endif()

# Every test that starts a stage requires the fixture "stages", whose cleanup test
# (stage_leftovers) runs after all of them and fails while any process they started is
# alive. Windows tests also require "wine": the tree's template prefix, made first.
function(orlinde_test_uses_stages name)
  set(fixtures stages)
  if(WIN32)
    list(APPEND fixtures wine)
  endif()
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED ${fixtures})
endfunction()

# The entries that run a GoogleTest program (its main: tests/support/test_main.cpp): a run
# whose every test was skipped ends with 77, which ctest shows as a skip.
function(orlinde_runs_googletest)
  set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# orlinde_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [LABELS <labels...>]
#                  [TIMEOUT <seconds>] [DISPLAY] [RESOURCES <object library>])
# One test program of the program's code with its resources. DISPLAY runs it on a stage
# of its own (Linux; under Wine every run gets one anyway). RESOURCES embeds a test's
# own resource library in place of the program's.
function(orlinde_add_test name)
  cmake_parse_arguments(arg "DISPLAY" "TIMEOUT;RESOURCES" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(arg_RESOURCES)
    target_link_libraries(${name} PRIVATE orlinde)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${arg_RESOURCES}>)
  else()
    target_link_libraries(${name} PRIVATE orlinde_program)
  endif()
  target_link_libraries(${name} PRIVATE orlinde_test_support orlinde_test_main ${arg_LIBRARIES})
  if(arg_DISPLAY AND NOT WIN32)
    add_test(NAME ${name} COMMAND ${ORLINDE_STAGE_COMMAND} --tree ${CMAKE_BINARY_DIR} -- $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(arg_DISPLAY OR WIN32)
    orlinde_test_uses_stages(${name})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS "${arg_LABELS}")
  orlinde_runs_googletest(${name})
endfunction()

# orlinde_add_high_colour_test(<name> COMMAND <test program> [<arguments>...])
# A test program on a stage whose desktop has 16 bits a pixel, as a remote session in High
# Color gives (under Wine on the Windows trees).
function(orlinde_add_high_colour_test name)
  cmake_parse_arguments(arg "" "" "COMMAND" ${ARGN})
  list(POP_FRONT arg_COMMAND program)
  set(command ${ORLINDE_STAGE_COMMAND} --tree ${CMAKE_BINARY_DIR})
  if(WIN32)
    list(APPEND command --wine ${ORLINDE_WINE_BITS})
  endif()
  add_test(NAME ${name} COMMAND ${command} --server-arg -screen --server-arg 0 --server-arg 1280x1024x16
    -- $<TARGET_FILE:${program}> ${arg_COMMAND})
  orlinde_test_uses_stages(${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  orlinde_runs_googletest(${name})
endfunction()

# Other OpenGL implementations a picture test runs on besides Mesa's llvmpipe as it comes:
# Mesa's variables choose the driver or cap what it offers, natively and under Wine alike
# (they reach the host GL there). ORLINDE_PICTURE_LEVELS: the levels the implementation
# keeps to on nearly every pixel, where it is less exact than llvmpipe's float pipeline.
#
# Beside its variables each cell says what a context on it must be (tests/support/gl_cell.h):
# ORLINDE_EXPECTED_RENDERER, a word of GL_RENDERER; ORLINDE_EXPECTED_GL_VERSION, the
# version GL_VERSION begins with; ORLINDE_EXPECTED_WITHOUT, an extension it lacks;
# ORLINDE_EXPECTED_FLOAT_TEXTURES, whether the program's loader finds float textures. They
# are written here, not read from the driver, so that a variable Mesa no longer honours
# fails the cell instead of passing like the plain run.
set(ORLINDE_GL_CELLS gl20 gl21_without_float_textures gl20_without_npot_textures softpipe zink)
set(ORLINDE_GL_PLAIN ORLINDE_EXPECTED_RENDERER=llvmpipe ORLINDE_EXPECTED_FLOAT_TEXTURES=1)
set(ORLINDE_GL_CELL_gl20 MESA_GL_VERSION_OVERRIDE=2.0 MESA_GLSL_VERSION_OVERRIDE=110
    ORLINDE_EXPECTED_RENDERER=llvmpipe ORLINDE_EXPECTED_GL_VERSION=2.0 ORLINDE_EXPECTED_FLOAT_TEXTURES=1)
set(ORLINDE_GL_CELL_gl21_without_float_textures MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120
    MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_float ORLINDE_PICTURE_LEVELS=4
    ORLINDE_EXPECTED_RENDERER=llvmpipe ORLINDE_EXPECTED_GL_VERSION=2.1 ORLINDE_EXPECTED_WITHOUT=GL_ARB_texture_float
    ORLINDE_EXPECTED_FLOAT_TEXTURES=0)
set(ORLINDE_GL_CELL_gl20_without_npot_textures MESA_GL_VERSION_OVERRIDE=2.0 MESA_GLSL_VERSION_OVERRIDE=110
    MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two
    ORLINDE_EXPECTED_RENDERER=llvmpipe ORLINDE_EXPECTED_GL_VERSION=2.0
    ORLINDE_EXPECTED_WITHOUT=GL_ARB_texture_non_power_of_two ORLINDE_EXPECTED_FLOAT_TEXTURES=1)
set(ORLINDE_GL_CELL_softpipe GALLIUM_DRIVER=softpipe ORLINDE_PICTURE_LEVELS=4
    ORLINDE_EXPECTED_RENDERER=softpipe ORLINDE_EXPECTED_FLOAT_TEXTURES=1)
# zink on lavapipe wants a private runtime folder (the fixture below makes it).
set(ORLINDE_GL_CELL_zink GALLIUM_DRIVER=zink LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/zink-runtime
    ORLINDE_EXPECTED_RENDERER=zink ORLINDE_EXPECTED_FLOAT_TEXTURES=1)

# orlinde_add_gl_cells(<test> [NAME <prefix>] CELLS <cells...> COMMAND <command...>)
# <prefix>_<cell> for each cell (<prefix> defaults to <test>): the command with the cell's
# variables added to <test>'s environment, and <test>'s fixtures, labels and timeout.
# <test> itself is the plain cell: llvmpipe as it comes.
function(orlinde_add_gl_cells test)
  cmake_parse_arguments(arg "" "NAME" "CELLS;COMMAND" ${ARGN})
  if(NOT arg_NAME)
    set(arg_NAME ${test})
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ORLINDE_GL_PLAIN})
  foreach(property ENVIRONMENT FIXTURES_REQUIRED LABELS TIMEOUT)
    get_test_property(${test} ${property} ${property})
  endforeach()
  foreach(cell ${arg_CELLS})
    set(name ${arg_NAME}_${cell})
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    set(environment ${ORLINDE_GL_CELL_${cell}})
    if(ENVIRONMENT)
      set(inherited ${ENVIRONMENT})
      list(FILTER inherited EXCLUDE REGEX "^ORLINDE_EXPECTED_")  # the plain cell's
      list(PREPEND environment ${inherited})
    endif()
    set(fixtures)
    if(FIXTURES_REQUIRED)
      set(fixtures ${FIXTURES_REQUIRED})
    endif()
    if(cell STREQUAL "zink")
      list(APPEND fixtures zink_runtime)
    endif()
    set(labels gl_cells)
    if(LABELS)
      list(APPEND labels ${LABELS})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${TIMEOUT} LABELS "${labels}")
    orlinde_runs_googletest(${name})
    if(fixtures)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
    endif()
  endforeach()
endfunction()

add_test(NAME zink_runtime COMMAND sh -c "mkdir -p \"$1\" && chmod 700 \"$1\"" sh ${CMAKE_BINARY_DIR}/zink-runtime)
set_tests_properties(zink_runtime PROPERTIES FIXTURES_SETUP zink_runtime TIMEOUT 10)
