# Installs the built program into a fresh temporary prefix and checks that the
# program, the manual, the icon and the desktop entry land where desktops and
# Help look for them, and that the entry is valid.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<empty folder>
#         -DBINDIR=<bin> -DDATADIR=<share> -DINSTALLED_HELP=<path>
#         -P check_install.cmake
# (BINDIR and DATADIR as the build's GNUInstallDirs chose them;
# INSTALLED_HELP is where the program looks for its manual, from its folder.)
foreach(var BUILD_DIR PREFIX BINDIR DATADIR INSTALLED_HELP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_install.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

set(expected
  ${BINDIR}/brindle
  ${DATADIR}/brindle/help/index.html
  ${DATADIR}/icons/hicolor/scalable/apps/brindle.svg
  ${DATADIR}/applications/brindle.desktop)
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/${BINDIR}/brindle RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program cannot be run")
endif()

# The entry starts the installed program by name and shows the installed icon.
file(STRINGS ${PREFIX}/${DATADIR}/applications/brindle.desktop entry)
foreach(line "Exec=brindle" "Icon=brindle")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "brindle.desktop has no line ${line}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${PREFIX}/${DATADIR}/applications/brindle.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "brindle.desktop is not a valid desktop entry: ${out}")
endif()

# Help of the installed program finds the manual: the same page, reached
# from the program's folder the way the program looks for it.
file(READ ${BUILD_DIR}/help/index.html built)
file(READ ${PREFIX}/${BINDIR}/${INSTALLED_HELP} installed)
if(NOT built STREQUAL installed)
  message(FATAL_ERROR "the installed manual is not the built one")
endif()
file(REMOVE_RECURSE ${PREFIX})
