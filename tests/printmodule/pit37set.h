/*
 * Builds a set of linked tax documents for tests to read or print. build() registers the form
 * modules first, then loads the documents into one frame, links the three annexes to the main
 * return, types the input through type() and calculates last. The document pointers are null until
 * build() has run. For its lifetime the object points the shared window settings at a definition
 * folder of its own, and it puts the old settings back when destroyed.
 */
#pragma once
// A joint PIT-37 with the taxpayer's and the spouse's PIT/O and a PIT/D,
// typed and calculated through the document window's set, with the
// embedded definitions only.
#include "annexes/annexmodules.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "returns/returnmodules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {

struct JointPit37Set {
    QTemporaryDir tmp;
    // Copied before the constructor body changes DefinitionDir, so the destructor restores the
    // settings as they were found.
    TFormulWindowSettings saved = FormulWindowSettings();
    TFrame_FormulWindow frame;
    TFormulData *pit37 = nullptr, *pito = nullptr, *pitoM = nullptr, *pitd = nullptr;

    JointPit37Set() { FormulWindowSettings().DefinitionDir = tmp.filePath(QStringLiteral("defs")); }
    ~JointPit37Set() { FormulWindowSettings() = saved; }

    void type(TFormulData* d, const char* box, const QString& text)
    {
        TFormulField* f = d->GetField_(QString::fromLatin1(box), QString());
        // A failed assertion returns from type() alone: the test is marked failed, but build()
        // goes on with the next box.
        ASSERT_TRUE(f) << box;
        ASSERT_TRUE(WriteTypedValue(*f, text));
    }
    // Loads, attaches, types and calculates.
    void build()
    {
        RegisterReturnModules();
        RegisterAnnexModules();
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pitoM = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito && pitoM && pitd);
        frame.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
        frame.ConnectSubDataToMainData(pitoM, QStringLiteral("PITO_M_Z1"), pit37);
        frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
        type(pit37, "1", QStringLiteral("44051401458"));
        type(pit37, "2", QStringLiteral("02070803628"));
        type(pit37, "6", QStringLiteral("001"));
        type(pit37, "11", QStringLiteral("KOWALSKI"));
        type(pit37, "12", QStringLiteral("JAN"));
        type(pit37, "37", QStringLiteral("30000"));
        type(pit37, "68", QStringLiteral("20000"));
        frame.CalcAll({}, false);
    }
};

} // namespace orv::test
