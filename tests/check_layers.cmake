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
# IncludesPointDownward: a file includes headers of its own layer and the
#   layers below it, never above; platform and engine files include no
#   QtWidgets header.
# EverySourceIsBuiltOnItsLayer: every .cpp and .h under src/ and tests/ is
#   listed in the build (MANIFEST, written by tests/CMakeLists.txt: one
#   "<layer>|<path>" a line), in a library or test program of its folder's layer.
#
# Subsystems, lowest first, by folder (src/<name>/ with its widgets/):
#   platform, app, filelist, naming, renaming, mainwindow, program
# IncludesFollowTheSubsystemChain: a program file includes headers of its own
#   subsystem and of those before it in the chain, never after, so that no two
#   subsystems need each other. Tests stand outside the chain: a test lives
#   with what it tests, and may drive it through a later subsystem, as a user
#   reaches it (the preview's closing mode, the About box over the main window).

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

set(kSubsystems platform app filelist naming renaming mainwindow program)

# The subsystem of a path relative to the repository, or "" outside the chain.
function(subsystem_of path out)
  if(path MATCHES "^src/([^/]+)/")
    set(subsystem "${CMAKE_MATCH_1}")
    list(FIND kSubsystems "${subsystem}" known)
    if(known LESS 0)
      set(subsystem "")
    endif()
  else()
    set(subsystem "")
  endif()
  set(${out} "${subsystem}" PARENT_SCOPE)
endfunction()

# The project file a quoted include names, relative to the repository, found
# as the compiler finds it: beside the file, then in src/, then in tests/;
# "" when it is not the project's.
function(resolve_include file name out)
  get_filename_component(here "${SOURCE_DIR}/${file}" DIRECTORY)
  set(found "")
  foreach(base IN ITEMS "${here}" "${SOURCE_DIR}/src" "${SOURCE_DIR}/tests")
    if(EXISTS "${base}/${name}")
      set(found "${base}/${name}")
      cmake_path(NORMAL_PATH found)
      cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${SOURCE_DIR}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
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
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      math(EXPR include_count "${include_count} + 1")
      if(line MATCHES "include[ \t]*\"([^\"]+)\"")
        set(name "${CMAKE_MATCH_1}")
        resolve_include("${file}" "${name}" found)
        if(found STREQUAL "")
          continue()  # not the project's; the compiler judges it
        endif()
        layer_of("${found}" header_layer)
        rank_of("${header_layer}" header_rank)
        if(header_rank GREATER rank)
          list(APPEND problems
            "${file} (${layer}) includes \"${name}\", which is ${found} (${header_layer})")
        endif()
      elseif(line MATCHES "include[ \t]*<([^>]+)>")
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
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
  set(include_count 0)
  foreach(file IN LISTS files)
    subsystem_of("${file}" subsystem)
    if(subsystem STREQUAL "")
      continue()
    endif()
    list(FIND kSubsystems "${subsystem}" rank)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      math(EXPR include_count "${include_count} + 1")
      set(name "${CMAKE_MATCH_1}")
      resolve_include("${file}" "${name}" found)
      subsystem_of("${found}" header_subsystem)
      if(header_subsystem STREQUAL "")
        continue()
      endif()
      list(FIND kSubsystems "${header_subsystem}" header_rank)
      if(header_rank GREATER rank)
        list(APPEND problems
          "${file} (${subsystem}) includes \"${name}\" of ${header_subsystem}, which comes after it in the chain")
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
