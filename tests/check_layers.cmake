# Checks Brindle's layers and its chain of subsystems. CTest runs it
# (tests/CMakeLists.txt) as
#   cmake -DCHECK=<check> -DSOURCE_DIR=<repository> -DMANIFEST=<file>
#         -DQT_WIDGETS_INCLUDE_DIRS=<QtWidgets header folder> -P check_layers.cmake
#
# Layers, lowest first, by folder:
#   platform  src/platform/
#   engine    src/<subsystem>/ (not its widgets/), tests/<folder>/ (not its
#             widgets/; the platform tests too, since they share the engine
#             tests' support)
#   widgets   src/<subsystem>/widgets/, tests/<folder>/widgets/
#   program   src/program/, tests/program/, bench/ (it measures the commands
#             with the real grid view attached, and whole jobs from the
#             program's own start-up)
#
# Both forms of include are read. A quoted one names the project file the
# compiler finds beside the including file, then in src/, then in tests/; an
# angle one the file it finds in src/, then in tests/ (the project's include
# folders come before the system's). An include that names no project file is
# a system or Qt header.
#
# IncludesPointDownward: a file includes headers of its own layer and the
#   layers below it, never above; platform and engine files include no
#   QtWidgets header.
# EverySourceIsBuiltOnItsLayer: every .cpp and .h under src/ and tests/ is
#   listed in the build (MANIFEST, written by tests/CMakeLists.txt: one
#   "<layer>|<path>" a line), in a library or test program of its folder's layer.
#
# Subsystems, lowest first, by folder (src/<name>/ with its widgets/): platform,
# then the chain listed in src/subsystems.cmake (BRINDLE_SUBSYSTEMS), then
# program.
# IncludesFollowTheSubsystemChain: every folder under src/ that holds sources is
#   platform, program or listed in the chain; a program file includes headers
#   of its own subsystem and of those before it in the chain, never after, so
#   that no two subsystems need each other. Tests stand outside the chain: a
#   test lives with what it tests, and may drive it through a later subsystem,
#   as a user reaches it (the preview's closing mode, the About box over the
#   main window).

cmake_minimum_required(VERSION 3.25)

set(kLayers platform engine widgets program)

# The layer of a path relative to the repository, or "" when its folder has none.
function(layer_of path out)
  if(path MATCHES "^src/platform/[^/]+$")
    set(layer platform)
  elseif(path MATCHES "^(src|tests)/program/[^/]+$" OR path MATCHES "^bench/[^/]+$")
    set(layer program)
  elseif(path MATCHES "^(src|tests)/[^/]+/widgets/[^/]+$")
    set(layer widgets)
  elseif(path MATCHES "^(src|tests)/[^/]+/[^/]+$")
    set(layer engine)
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The subsystem of a path relative to the repository: the name of its folder
# under src/, whether or not the chain lists it; "" outside src/<folder>/.
function(subsystem_of path out)
  if(path MATCHES "^src/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The includes of a file (relative to the repository), in both forms: in
# `spelled_out` each as written ("name" or <name>), in `found_out` at the same
# place the project file it names, relative to the repository, or "-" when it
# names none (a system or Qt header; the compiler judges it).
function(read_includes file spelled_out found_out)
  get_filename_component(here "${SOURCE_DIR}/${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(spelled)
  set(found_list)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      set(spelling "\"${name}\"")
      set(bases "${here}" "${SOURCE_DIR}/src" "${SOURCE_DIR}/tests")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(name "${CMAKE_MATCH_1}")
      set(spelling "<${name}>")
      set(bases "${SOURCE_DIR}/src" "${SOURCE_DIR}/tests")
    else()
      continue()  # a macro that names the header
    endif()
    set(found "-")
    foreach(base IN LISTS bases)
      if(EXISTS "${base}/${name}" AND NOT IS_DIRECTORY "${base}/${name}")
        set(found "${base}/${name}")
        cmake_path(NORMAL_PATH found)
        cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${SOURCE_DIR}")
        break()
      endif()
    endforeach()
    list(APPEND spelled "${spelling}")
    list(APPEND found_list "${found}")
  endforeach()
  set(${spelled_out} "${spelled}" PARENT_SCOPE)
  set(${found_out} "${found_list}" PARENT_SCOPE)
endfunction()

function(rank_of layer out)
  list(FIND kLayers "${layer}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "no src/ folder under SOURCE_DIR='${SOURCE_DIR}'")
endif()

set(problems)

if(CHECK STREQUAL "IncludesPointDownward")
  # Every header QtWidgets offers, by the names an include can use.
  set(widget_header_count 0)
  foreach(dir IN LISTS QT_WIDGETS_INCLUDE_DIRS)
    file(GLOB names LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
    foreach(name IN LISTS names)
      set("widget_header_${name}" TRUE)
      math(EXPR widget_header_count "${widget_header_count} + 1")
    endforeach()
  endforeach()
  if(widget_header_count EQUAL 0)
    message(FATAL_ERROR "no QtWidgets headers found in '${QT_WIDGETS_INCLUDE_DIRS}'")
  endif()

  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
    "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h"
    "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h")
  set(include_count 0)
  foreach(file IN LISTS files)
    layer_of("${file}" layer)
    if(layer STREQUAL "")
      list(APPEND problems "${file}: lies in no layer's folder")
      continue()
    endif()
    rank_of(${layer} rank)
    read_includes("${file}" spelled found_list)
    foreach(spelling found IN ZIP_LISTS spelled found_list)
      math(EXPR include_count "${include_count} + 1")
      if(NOT found STREQUAL "-")
        layer_of("${found}" header_layer)
        rank_of("${header_layer}" header_rank)
        if(header_rank GREATER rank)
          list(APPEND problems
            "${file} (${layer}) includes ${spelling}, which is ${found} (${header_layer})")
        endif()
      elseif(spelling MATCHES "^<(.+)>$")
        set(name "${CMAKE_MATCH_1}")
        if(rank LESS_EQUAL 1 AND (name MATCHES "^QtWidgets(/|$)" OR DEFINED "widget_header_${name}"))
          list(APPEND problems "${file} (${layer}) includes the QtWidgets header <${name}>")
        endif()
      endif()
    endforeach()
  endforeach()
  list(LENGTH files file_count)
  message(STATUS "${file_count} files, ${include_count} includes checked")

elseif(CHECK STREQUAL "EverySourceIsBuiltOnItsLayer")
  file(STRINGS "${MANIFEST}" entries)
  if(NOT entries)
    message(FATAL_ERROR "the build's source list '${MANIFEST}' is empty")
  endif()
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([a-z]+)\\|(.+)$")
      continue()
    endif()
    set(built_layer "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    cmake_path(IS_PREFIX SOURCE_DIR "${path}" NORMALIZE inside)
    if(NOT inside)
      continue()  # generated by the build
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${SOURCE_DIR}")
    if(DEFINED "built_${path}" AND NOT "${built_${path}}" STREQUAL built_layer)
      list(APPEND problems "${path} is built on two layers: ${built_${path}} and ${built_layer}")
    endif()
    set("built_${path}" "${built_layer}")
  endforeach()

  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
    "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h")
  foreach(file IN LISTS files)
    layer_of("${file}" layer)
    if(layer STREQUAL "")
      list(APPEND problems "${file}: lies in no layer's folder")
    elseif(NOT DEFINED "built_${file}")
      string(REGEX MATCH "^[^/]+" top "${file}")
      list(APPEND problems "${file} is not part of the build: list it in ${top}/CMakeLists.txt")
    elseif(NOT "${built_${file}}" STREQUAL layer)
      list(APPEND problems "${file} lies in a folder of the ${layer} layer but is built on the ${built_${file}} layer")
    endif()
  endforeach()
  list(LENGTH files file_count)
  message(STATUS "${file_count} files checked")

elseif(CHECK STREQUAL "IncludesFollowTheSubsystemChain")
  # The chain, lowest first: platform, the subsystems in their one list, program.
  set(chain_file "src/subsystems.cmake")
  if(NOT EXISTS "${SOURCE_DIR}/${chain_file}")
    message(FATAL_ERROR "no ${chain_file} under SOURCE_DIR='${SOURCE_DIR}': it lists the chain of subsystems")
  endif()
  unset(BRINDLE_SUBSYSTEMS)
  include("${SOURCE_DIR}/${chain_file}")
  if(NOT BRINDLE_SUBSYSTEMS)
    message(FATAL_ERROR "${chain_file} sets no BRINDLE_SUBSYSTEMS")
  endif()
  set(chain platform)
  foreach(subsystem IN LISTS BRINDLE_SUBSYSTEMS)
    if(subsystem STREQUAL "platform" OR subsystem STREQUAL "program")
      list(APPEND problems
        "${chain_file} lists ${subsystem}, a layer whose place is fixed: platform below the chain, program above it")
    elseif(subsystem IN_LIST chain)
      list(APPEND problems "${chain_file} lists ${subsystem} twice")
    elseif(NOT IS_DIRECTORY "${SOURCE_DIR}/src/${subsystem}")
      list(APPEND problems "${chain_file} lists ${subsystem}, but there is no folder src/${subsystem}/")
    else()
      list(APPEND chain "${subsystem}")
    endif()
  endforeach()
  list(APPEND chain program)

  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
  set(include_count 0)
  set(unplaced)
  foreach(file IN LISTS files)
    subsystem_of("${file}" subsystem)
    if(subsystem STREQUAL "")
      list(APPEND problems "${file} lies in no subsystem's folder: move it into src/<subsystem>/")
      continue()
    endif()
    list(FIND chain "${subsystem}" rank)
    if(rank LESS 0)
      if(NOT subsystem IN_LIST unplaced)
        list(APPEND unplaced "${subsystem}")
        list(APPEND problems
          "src/${subsystem}/ has no place in the chain of subsystems: add ${subsystem} to BRINDLE_SUBSYSTEMS in ${chain_file}, after every subsystem it includes and before every one that includes it")
      endif()
      continue()
    endif()
    read_includes("${file}" spelled found_list)
    foreach(spelling found IN ZIP_LISTS spelled found_list)
      math(EXPR include_count "${include_count} + 1")
      subsystem_of("${found}" header_subsystem)
      list(FIND chain "${header_subsystem}" header_rank)
      if(header_rank GREATER rank)
        list(APPEND problems
          "${file} (${subsystem}) includes ${spelling} of ${header_subsystem}, which comes after it in the chain")
      endif()
    endforeach()
  endforeach()
  list(LENGTH files file_count)
  message(STATUS "${file_count} files, ${include_count} includes checked")

else()
  message(FATAL_ERROR "unknown CHECK='${CHECK}'")
endif()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} problem(s) of ${CHECK}:\n  ${text}")
endif()
