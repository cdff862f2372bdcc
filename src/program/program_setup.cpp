/*
 * Installs what the windows provide to the engine: prompts, the error sink and the desktop. It
 * also builds the start-up hooks that join message loading and report-window creation to
 * startProgram.
 */
#include "program/program_setup.h"

#include "app/messages.h"
#include "app/widgets/desktop_dialogs.h"
#include "app/widgets/error_window.h"
#include "app/widgets/message_box_prompts.h"
#include "mainwindow/widgets/main_window.h"
#include "renaming/widgets/report_window.h"

namespace brindle {

void installProgramServices()
{
    installMessageBoxPrompts();
    setErrorSink(errorWindowSink());
    installWidgetDesktop();
}

StartupHooks programStartupHooks()
{
    StartupHooks hooks;
    hooks.fillMessageTable = [] { loadEnglishMessages(); };
    // gMainWindow is read when the hook runs, after startProgram has built the main window, not
    // when the hooks are made.
    hooks.createReportWindows = [] { createReportWindows(gMainWindow); };
    return hooks;
}

}  // namespace brindle
