# Runs check_layers.cmake on small trees with one fault planted in each, and on
# trees that keep the rules: a check that let through a fault it exists for
# would keep the real tree's Layers.* checks green for nothing. CTest runs it
# (tests/CMakeLists.txt) as
#   cmake -DCHECKER=<check_layers.cmake> -DWORK_DIR=<scratch folder>
#         -DQT_WIDGETS_INCLUDE_DIRS=<QtWidgets header folder> -P check_layers_test.cmake
# WORK_DIR is emptied first, and removed when every case turns out as expected.

cmake_minimum_required(VERSION 3.25)

foreach(var IN ITEMS CHECKER WORK_DIR QT_WIDGETS_INCLUDE_DIRS)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")

# A tree that keeps every rule: each subsystem includes the one before it, in
# both forms and through a path beside the file; system and Qt headers; a test
# that reaches its subsystem through a later one.
set(kChain "app filelist naming renaming mainwindow")
set(kTree
  src/platform/file_calls.h      "#include <sys/stat.h>"
  src/app/error.h                "#include \"platform/file_calls.h\"\n#include <QString>"
  src/app/drives.cpp             "#include <app/error.h>\n#include <vector>"
  src/app/widgets/about_box.h    "#include <QDialog>\n#include \"app/error.h\""
  src/filelist/file_grid.h       "#include <app/error.h>\n#  include \"../app/error.h\""
  src/filelist/grid_walk.cpp     "#include \"filelist/file_grid.h\""
  src/naming/preview.h           "#include <filelist/file_grid.h>"
  src/naming/preview.cpp         "#include \"preview.h\"\n#include <QStringList>"
  src/naming/widgets/pattern_editor.h "#include <QWidget>\n#include \"../preview.h\""
  src/renaming/conflicts.h       "#include <naming/preview.h>"
  src/mainwindow/ui_modes.h      "#include \"renaming/conflicts.h\""
  src/mainwindow/widgets/main_window.h
    "#include <QMainWindow>\n#include \"app/widgets/about_box.h\"\n#include <mainwindow/ui_modes.h>"
  src/program/startup.h          "#include <mainwindow/widgets/main_window.h>"
  src/program/startup.cpp        "#include \"startup.h\""
  tests/support/temp_dir.h       "#include <QTemporaryDir>"
  tests/naming/widgets/pattern_editor_test.cpp
    "#include <mainwindow/widgets/main_window.h>\n#include \"support/temp_dir.h\""
)

set(failures)
set(case_count 0)

# expect_case(<name> <check> PASSES|FAILS <problem> [CHAIN <names>]
#             [FILES <path> <text>...])
# Writes the tree above with the CHAIN list (default kChain) and FILES added or
# replaced, runs <check> on it, and expects it to pass, or to fail with exactly
# one problem, whose line is <problem>.
function(expect_case name check)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PASSES" "FAILS;CHAIN" "FILES")
  if((arg_PASSES AND DEFINED arg_FAILS) OR (NOT arg_PASSES AND NOT DEFINED arg_FAILS))
    message(FATAL_ERROR "expect_case(${name}): PASSES or FAILS <problem>, one of them")
  endif()
  if(NOT DEFINED arg_CHAIN)
    set(arg_CHAIN "${kChain}")
  endif()
  set(root "${WORK_DIR}/${name}")
  file(WRITE "${root}/src/subsystems.cmake" "set(BRINDLE_SUBSYSTEMS ${arg_CHAIN})\n")
  foreach(pairs IN ITEMS kTree arg_FILES)
    set(entries "${${pairs}}")
    list(LENGTH entries length)
    if(length GREATER 0)
      math(EXPR last "${length} - 1")
      foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET entries ${i} path)
        list(GET entries ${j} text)
        file(WRITE "${root}/${path}" "${text}\n")
      endforeach()
    endif()
  endforeach()

  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DCHECK=${check} -DSOURCE_DIR=${root}
      "-DQT_WIDGETS_INCLUDE_DIRS=${QT_WIDGETS_INCLUDE_DIRS}" -P "${CHECKER}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(problem "")
  if(arg_PASSES)
    if(NOT result EQUAL 0)
      set(problem "${name}: ${check} should pass, but said:\n${output}")
    endif()
  else()
    string(FIND "${output}" "1 problem(s) of ${check}:" one_problem)
    string(FIND "${output}" " ${arg_FAILS}\n" named)
    if(result EQUAL 0)
      set(problem "${name}: ${check} passed, but should have reported\n  ${arg_FAILS}")
    elseif(one_problem LESS 0 OR named LESS 0)
      set(problem "${name}: ${check} should have reported only\n  ${arg_FAILS}\nbut said:\n${output}")
    endif()
  endif()
  if(problem)
    set(failures ${failures} "${problem}" PARENT_SCOPE)
  endif()
  math(EXPR count "${case_count} + 1")
  set(case_count ${count} PARENT_SCOPE)
endfunction()

# The tree as it is keeps both rules.
expect_case(tree_chain IncludesFollowTheSubsystemChain PASSES)
expect_case(tree_downward IncludesPointDownward PASSES)

# Includes of a later subsystem, in every spelling the compiler takes.
expect_case(angle_later IncludesFollowTheSubsystemChain FAILS
  "src/filelist/grid_walk.cpp (filelist) includes <renaming/conflicts.h> of renaming, which comes after it in the chain"
  FILES src/filelist/grid_walk.cpp "#include <QString>\n#include <renaming/conflicts.h>")
expect_case(quoted_later IncludesFollowTheSubsystemChain FAILS
  "src/filelist/grid_walk.cpp (filelist) includes \"renaming/conflicts.h\" of renaming, which comes after it in the chain"
  FILES src/filelist/grid_walk.cpp "#include \"renaming/conflicts.h\"")
expect_case(beside_later IncludesFollowTheSubsystemChain FAILS
  "src/naming/widgets/pattern_editor.h (naming) includes \"../../mainwindow/ui_modes.h\" of mainwindow, which comes after it in the chain"
  FILES src/naming/widgets/pattern_editor.h "#include \"../../mainwindow/ui_modes.h\"")
expect_case(spaced_angle_later IncludesFollowTheSubsystemChain FAILS
  "src/app/drives.cpp (app) includes <mainwindow/widgets/main_window.h> of mainwindow, which comes after it in the chain"
  FILES src/app/drives.cpp "  #  include   <mainwindow/widgets/main_window.h>")

# A folder under src/ is placed only by the chain's list.
expect_case(unlisted_folder IncludesFollowTheSubsystemChain FAILS
  "src/newpart/ has no place in the chain of subsystems: add newpart to BRINDLE_SUBSYSTEMS in src/subsystems.cmake, after every subsystem it includes and before every one that includes it"
  FILES src/newpart/part.cpp "#include \"mainwindow/ui_modes.h\"")
expect_case(listed_before_what_it_includes IncludesFollowTheSubsystemChain FAILS
  "src/newpart/part.cpp (newpart) includes <mainwindow/ui_modes.h> of mainwindow, which comes after it in the chain"
  CHAIN "app filelist newpart naming renaming mainwindow"
  FILES src/newpart/part.cpp "#include <mainwindow/ui_modes.h>")
expect_case(listed_after_what_it_includes IncludesFollowTheSubsystemChain PASSES
  CHAIN "app filelist naming renaming mainwindow newpart"
  FILES src/newpart/part.cpp "#include <mainwindow/ui_modes.h>")
expect_case(listed_without_folder IncludesFollowTheSubsystemChain FAILS
  "src/subsystems.cmake lists ghost, but there is no folder src/ghost/"
  CHAIN "app filelist naming ghost renaming mainwindow")
expect_case(layer_listed IncludesFollowTheSubsystemChain FAILS
  "src/subsystems.cmake lists program, a layer whose place is fixed: platform below the chain, program above it"
  CHAIN "app filelist naming renaming mainwindow program")
expect_case(source_outside_folders IncludesFollowTheSubsystemChain FAILS
  "src/stray.cpp lies in no subsystem's folder: move it into src/<subsystem>/"
  FILES src/stray.cpp "#include \"app/error.h\"")

# Includes of a higher layer, in both forms; QtWidgets below the widgets.
expect_case(angle_above IncludesPointDownward FAILS
  "src/app/drives.cpp (engine) includes <app/widgets/about_box.h>, which is src/app/widgets/about_box.h (widgets)"
  FILES src/app/drives.cpp "#include <app/widgets/about_box.h>")
expect_case(quoted_above IncludesPointDownward FAILS
  "src/naming/widgets/pattern_editor.h (widgets) includes \"program/startup.h\", which is src/program/startup.h (program)"
  FILES src/naming/widgets/pattern_editor.h "#include \"program/startup.h\"")
expect_case(test_angle_above IncludesPointDownward FAILS
  "tests/naming/preview_test.cpp (engine) includes <naming/widgets/pattern_editor.h>, which is src/naming/widgets/pattern_editor.h (widgets)"
  FILES tests/naming/preview_test.cpp "#include <naming/widgets/pattern_editor.h>")
expect_case(widgets_header_in_engine IncludesPointDownward FAILS
  "src/naming/preview.cpp (engine) includes the QtWidgets header <QLabel>"
  FILES src/naming/preview.cpp "#include <QLabel>")

if(failures)
  list(LENGTH failures count)
  list(JOIN failures "\n\n" text)
  message(FATAL_ERROR "${count} of ${case_count} cases went wrong (trees kept in ${WORK_DIR}):\n\n${text}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "${case_count} cases as expected")
