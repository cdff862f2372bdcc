#include "engine_stages.h"

#include "report.h"
#include "stage_runner.h"

namespace bench {

void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report)
{
    (void)options;
    const QString t = QString::fromStdString(tree.label);
    const QString scanMissing = QStringLiteral("the folder scan and load command are not in the engine yet");
    const QString previewMissing = QStringLiteral("the preview is not in the engine yet");
    const QString runMissing = QStringLiteral("the rename run and undo are not in the engine yet");
    report.stages.push_back(unavailableStage(kLoad, t, scanMissing));
    report.stages.push_back(unavailableStage(kPreviewDefault, t, previewMissing));
    report.stages.push_back(unavailableStage(kGroupByPath, t, scanMissing));
    report.stages.push_back(unavailableStage(kPreviewSeven, t, previewMissing));
    report.stages.push_back(unavailableStage(kRenameInPlace, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoRename, t, runMissing));
    report.stages.push_back(unavailableStage(kCopyMirrored, t, runMissing));
    report.stages.push_back(unavailableStage(kUndoCopy, t, runMissing));
}

}  // namespace bench
