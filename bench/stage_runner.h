#pragma once
// Times engine stages: each repeated, with its floors run right before every
// repeat (so that stage and floor meet the machine in the same state), the
// medians kept. Counts the event pumps a repeat makes, reads the memory the
// stage leaves (heap trimmed before and after, before the check runs), and
// turns an escaped error into a stage that did not complete.

#include <QString>

#include <functional>
#include <vector>

#include "app/globals.h"
#include "measure.h"

namespace bench {

// The pump handed to the engine: processes pending events like the window's
// own (the grid view, when attached, paints here), and counts its calls.
brindle::EventPump countingPump();
int64_t pumpCount();

struct StagePlan {
    QString name;
    QString floorName;    // "" for none
    QString floorName2;   // "" for none
    int64_t files = 0;
    // Runs every floor of this stage once; each times its own pass through
    // timeFloor(). Called before every repeat.
    std::function<void(const StagePlan&)> floors;
    std::function<void()> prepare;               // untimed, before each repeat
    std::function<bool(StageResult&)> body;      // timed; true when it ran to its end
    std::function<QString()> verify;             // untimed, after each repeat: "" when right
};

// Runs the stages `repeats` times in turn (stage 1, stage 2, ..., then again)
// and appends one StageResult each, with its floors, to the report.
void repeatStages(const std::vector<StagePlan>& stages, int repeats, const QString& tree,
                  const QString& scenario, RunReport& report);

// Times one pass of a floor (pass returns the files it handled) for the stage
// now being repeated, or for forStage (another stage of the same
// repeatStages call); called from StagePlan::floors.
void timeFloor(const QString& floorName, const std::function<int64_t()>& pass, const QString& forStage = {});

StageResult unavailableStage(const QString& name, const QString& tree, const QString& scenario, const QString& why);

}  // namespace bench
