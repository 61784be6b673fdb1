# A .rc file is the one list of what a program embeds. Windows: windres compiles it, and
# the files it names become dependencies. Linux: its TEXTFILE, BITMAP and ICON lines become
# a catalogue of byte tables (resources/resource_catalogue.h); bitmaps are stored as windres
# stores them, without the 14-byte file header, icons as their .ico files. Included from CMake this defines
# orlinde_add_rc_resources and orlinde_embed_resources; run with cmake -P (RC_FILE,
# OUTPUT) it writes the catalogue source.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The headers a .rc includes with quotes ("file": next to the .rc, else from the source
# root), as absolute paths in <out>.
function(orlinde_rc_includes rc out)
  cmake_path(GET rc PARENT_PATH rc_dir)
  file(STRINGS "${rc}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    set(found "")
    foreach(base IN ITEMS "${rc_dir}" "${ORLINDE_RC_INCLUDE_ROOT}")
      if(NOT found AND EXISTS "${base}/${header}")
        set(found "${base}/${header}")
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${rc}: cannot find the included ${header}")
    endif()
    list(APPEND headers "${found}")
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# The #define NAME <number> lines of the headers a .rc includes with quotes, as
# <prefix>_names and <prefix>_values.
function(orlinde_read_rc_defines rc prefix)
  orlinde_rc_includes("${rc}" headers)
  set(names "")
  set(values "")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" defines REGEX "^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+[0-9]+")
    foreach(define IN LISTS defines)
      string(REGEX MATCH "define[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+([0-9]+)" _ "${define}")
      list(APPEND names "${CMAKE_MATCH_1}")
      list(APPEND values "${CMAKE_MATCH_2}")
    endforeach()
  endforeach()
  set(${prefix}_names "${names}" PARENT_SCOPE)
  set(${prefix}_values "${values}" PARENT_SCOPE)
endfunction()

# Reads the embedded entries of a .rc into <prefix>_ids, <prefix>_kinds, <prefix>_files
# (parallel lists; files absolute, relative ones taken from the .rc's folder). An entry's
# identifier is a number or a name #defined in a header the .rc includes.
function(orlinde_read_rc_entries rc prefix)
  cmake_path(GET rc PARENT_PATH rc_dir)
  orlinde_read_rc_defines("${rc}" define)
  file(STRINGS "${rc}" lines)
  set(ids "")
  set(kinds "")
  set(files "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*|[0-9]+)[ \t]+(TEXTFILE|BITMAP|ICON)[ \t]+\"([^\"]+)\"")
      set(id "${CMAKE_MATCH_1}")
      set(kind "${CMAKE_MATCH_2}")
      set(path "${CMAKE_MATCH_3}")
      if(NOT id MATCHES "^[0-9]+$")
        list(FIND define_names "${id}" at)
        if(at EQUAL -1)
          message(FATAL_ERROR "${rc}: ${id} is not defined in a header the .rc includes")
        endif()
        list(GET define_values ${at} id)
      endif()
      cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${rc_dir}")
      math(EXPR id "${id}")
      if(id GREATER 65535)
        message(FATAL_ERROR "${rc}: resource id ${id} does not fit 16 bits")
      endif()
      if("${kind}:${id}" IN_LIST seen)
        message(FATAL_ERROR "${rc}: ${kind} ${id} is listed twice")
      endif()
      list(APPEND seen "${kind}:${id}")
      list(APPEND ids "${id}")
      list(APPEND kinds "${kind}")
      list(APPEND files "${path}")
    endif()
  endforeach()
  set(${prefix}_ids "${ids}" PARENT_SCOPE)
  set(${prefix}_kinds "${kinds}" PARENT_SCOPE)
  set(${prefix}_files "${files}" PARENT_SCOPE)
endfunction()

# Every file a .rc names (absolute), whatever its type, and the headers it includes.
function(orlinde_rc_files rc out)
  cmake_path(GET rc PARENT_PATH rc_dir)
  file(STRINGS "${rc}" lines)
  set(files "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*|[0-9]+)[ \t]+[A-Za-z0-9_]+[ \t]+\"([^\"]+)\"")
      set(path "${CMAKE_MATCH_2}")
      cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${rc_dir}")
      list(APPEND files "${path}")
    endif()
  endforeach()
  orlinde_rc_includes("${rc}" headers)
  set(${out} ${files} ${headers} PARENT_SCOPE)
endfunction()

# orlinde_add_rc_resources(<object library> <rc file>): windres builds the .rc into the
# library; a change to any file it names rebuilds it, and editing the .rc reconfigures.
function(orlinde_add_rc_resources target rc)
  cmake_path(ABSOLUTE_PATH rc BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  orlinde_rc_files("${rc}" files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}")
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${files}")
  cmake_path(GET rc PARENT_PATH rc_dir)
  target_include_directories(${target} PRIVATE "${rc_dir}" "${ORLINDE_RC_INCLUDE_ROOT}")
endfunction()

set(ORLINDE_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  # Where a .rc outside resources/ finds "resources/resource_ids.h".
  set(ORLINDE_RC_INCLUDE_ROOT "${PROJECT_SOURCE_DIR}")
endif()

# orlinde_embed_resources(<object library> <rc file>): adds the generated catalogue of
# the .rc's resources to the library. Editing the .rc reconfigures, so a new entry is
# picked up with its file as a dependency.
function(orlinde_embed_resources target rc)
  cmake_path(ABSOLUTE_PATH rc BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  orlinde_read_rc_entries("${rc}" entry)
  orlinde_rc_files("${rc}" named)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}" ${named})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_catalogue.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DRC_FILE=${rc} -DOUTPUT=${output} -DORLINDE_RC_INCLUDE_ROOT=${ORLINDE_RC_INCLUDE_ROOT}
            -P ${ORLINDE_EMBED_SCRIPT}
    DEPENDS "${rc}" ${named} "${ORLINDE_EMBED_SCRIPT}"
    COMMENT "Embedding the resources of ${rc}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  orlinde_read_rc_entries("${RC_FILE}" entry)
  set(tables "")
  set(rows "")
  set(index 0)
  foreach(id kind path IN ZIP_LISTS entry_ids entry_kinds entry_files)
    if(kind STREQUAL "BITMAP")
      file(READ "${path}" signature LIMIT 2 HEX)
      if(NOT signature STREQUAL "424d")
        message(FATAL_ERROR "${path}: not a BMP file")
      endif()
      file(READ "${path}" hex OFFSET 14 HEX)
      set(enum "ResourceKind::Bitmap")
    else()
      file(READ "${path}" hex HEX)
      set(enum "ResourceKind::Text")
      if(kind STREQUAL "ICON")
        set(enum "ResourceKind::Icon")
      endif()
    endif()
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    # Sixteen bytes a line; a NUL after the last keeps empty files legal C++.
    string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1\n    " hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    cmake_path(GET path FILENAME name)
    string(APPEND tables "// ${kind} ${id}: ${name}, ${size} bytes\nconst unsigned char resource${index}[] = {\n    ${bytes}0x00};\n\n")
    string(APPEND rows "    {${enum}, ${id}, resource${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    set(entries "nullptr")
  else()
    set(entries "entries")
    set(rows "const CatalogueEntry entries[] = {\n${rows}};\n")
  endif()
  cmake_path(GET RC_FILE FILENAME rc_name)
  file(WRITE "${OUTPUT}" "// Generated from ${rc_name} by cmake/embed_resources.cmake; do not edit.\n"
    "#include \"resources/resource_catalogue.h\"\n\nnamespace {\n\n${tables}${rows}\n}  // namespace\n\n"
    "const ResourceCatalogue resourceCatalogue{${entries}, ${index}};\n")
endif()

# orlinde_add_resource_library(<object library> <rc file>): the resources a .rc lists, for
# this platform: windres on Windows, the byte-table catalogue on Linux.
function(orlinde_add_resource_library target rc)
  add_library(${target} OBJECT)
  if(WIN32)
    orlinde_add_rc_resources(${target} "${rc}")
  else()
    target_link_libraries(${target} PRIVATE orlinde_warnings)
    orlinde_embed_resources(${target} "${rc}")
  endif()
endfunction()
