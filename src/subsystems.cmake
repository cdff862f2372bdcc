# The chain of subsystems, earliest first: the one place that orders them.
# Each is a folder src/<name>/ (with its widgets/), and its files include
# headers of their own subsystem and of those before it, never of one after
# it, so that no two subsystems need each other. A new subsystem goes into this
# list after every subsystem it includes and before every one that includes it.
# platform (below the chain) and program (above it) are layers, not listed here.
# tests/check_layers.cmake reads this list and fails a folder under src/ that
# is missing from it; docs/architecture.md says what each subsystem holds.
set(BRINDLE_SUBSYSTEMS app filelist naming renaming mainwindow)
