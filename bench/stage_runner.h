#pragma once
// Times one engine stage: counts the event pumps it makes, starts a fresh peak
// memory window, and turns an escaped error into a stage that did not complete.

#include <QString>

#include <functional>

#include "app/globals.h"
#include "measure.h"

namespace bench {

// The pump handed to the engine: processes pending events like the window's
// own, and counts its calls.
brindle::EventPump countingPump();
int64_t pumpCount();

// Runs body under the clock. body returns true when the stage ran to its end;
// a false return or an exception marks it not completed (note says why).
// verify runs after the clock has stopped and returns what is wrong with the
// stage's result ("" when nothing): a stage that did the wrong work did not
// complete, however fast it was.
StageResult timeStage(const QString& name, const QString& tree, const QString& floorName, int64_t files,
                      const std::function<bool(StageResult&)>& body,
                      const std::function<QString()>& verify = {});

StageResult unavailableStage(const QString& name, const QString& tree, const QString& why);

}  // namespace bench
