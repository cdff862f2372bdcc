#pragma once
// Where a rename run puts the files: renamed where they are, or copied or
// moved under their new names into the output folder.
//
// The numbers are the positions of the choices in the output folder page's
// list ("Use source folder", "Copy to", "Move to") and the value a file row's
// run-mode item shows after a run; they change only together.

#include <cstdint>

namespace brindle {

// One byte: every file row keeps the mode of the run that processed it.
enum class OutputMode : int8_t {
    RenameInPlace = 0,
    Copy = 1,
    Move = 2,
};

// The position of a mode in the output folder page's list, and its number
// as a row shows it.
constexpr int outputModeIndex(OutputMode mode) { return static_cast<int>(mode); }
// The mode at a list position. A position outside the three gives a mode
// that no file operation knows, so every row of such a run fails.
constexpr OutputMode outputModeAt(int index) { return static_cast<OutputMode>(index); }

constexpr bool copiesOrMoves(OutputMode mode) { return mode == OutputMode::Copy || mode == OutputMode::Move; }

}  // namespace brindle
