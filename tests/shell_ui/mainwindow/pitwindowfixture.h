#pragma once
// What the main-window tests share: the program's parts registered once,
// screenshots under the test build folder, and a box of a set by alias.
#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/usadr.h"
#include "foundation/settings/apliparams.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/mainwindow/program.h"

#include <QDir>
#include <QWidget>

namespace orv::pitwindowtest {

inline void shot(QWidget* w, const char* name)
{
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    w->grab().save(QStringLiteral(SHOT_DIR "/") + QString::fromLatin1(name) + QStringLiteral(".png"));
}

inline void registerOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The program's own registration, as its start runs it.
    RegisterProgramParts();
    // Its directory build must not outlive the test program.
    WaitForTaxOfficeDirectoryBuild();
}

inline TFormulField* box(TFrame_FormulWindow& frame, const char* alias, const char* symbol)
{
    TFormulData* d = frame.DocumentByAlias(QString::fromLatin1(alias));
    return d ? d->GetField_(QString::fromLatin1(symbol), QString()) : nullptr;
}

} // namespace orv::pitwindowtest
