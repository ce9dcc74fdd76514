#pragma once
// What the main-window tests share: the program's parts registered once,
// screenshots under the test build folder, and a box of a set by alias.
#include "docwindow/formulwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/moduleregistration.h"
#include "docwindow/startup.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/usadr.h"
#include "foundation/settings/apliparams.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/wizard/newdeclwizard.h"
#include "shell_ui/wizard/pageform.h"
#include "shell_ui/wizard/rollout.h"
#include "shell_ui/mainwindow/program.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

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

// A window of the program started as a user starts it, with no set open.
inline TForm_PITWindow* startWindow(TForm_MainFormFormul& mainForm)
{
    registerOnce();
    InstallPITWindows(mainForm);
    mainForm.InitFormuls({});
    ShowPITWindowsAfterStart(mainForm);
    return PITWindows().isEmpty() ? nullptr : PITWindows().back();
}

// Closed without the save question: a window left open would outlive the
// test's main form.
inline void closeUnsaved(TForm_PITWindow* w)
{
    w->Frame().Modified = false;
    for (int i = 0; i < w->Frame().DocumentCount(); ++i)
        w->Frame().Document(i)->SetChanged(false);
    w->close();
    QCoreApplication::processEvents();
}

// The wizard as a user goes through it for a joint PIT-37 with one PIT/O.
inline int ChooseJointPit37WithPitO(Tform_New2014& wizard)
{
    wizard.show();
    EXPECT_EQ(wizard.PageControl1->currentIndex(), 0) << "a new set starts on the home page";
    wizard.PageControl1->setCurrentIndex(3);
    QToolButton* pit37 = wizard.PageForm()->Buttons.value(QStringLiteral("b_PIT37_w"));
    EXPECT_NE(pit37, nullptr);
    if (pit37)
        pit37->click();
    if (wizard.PageForm()->Sections.size() > 1)
        wizard.PageForm()->Sections[1]->Header()->click();
    QToolButton* pito = wizard.PageForm()->Buttons.value(QStringLiteral("b_PITO_w"));
    EXPECT_NE(pito, nullptr);
    if (pito)
        pito->click();
    wizard.b_OK->click();
    return wizard.result();
}

inline TFormulField* box(TFrame_FormulWindow& frame, const char* alias, const char* symbol)
{
    TFormulData* d = frame.DocumentByAlias(QString::fromLatin1(alias));
    return d ? d->GetField_(QString::fromLatin1(symbol), QString()) : nullptr;
}

} // namespace orv::pitwindowtest
