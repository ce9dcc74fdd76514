#pragma once
// A calculated PIT-37 set of one document, for the editing logic.
#include "../settest.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

namespace orv::test {

struct Pit37Doc : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;
    TFormulData* doc = nullptr;

    void SetUp() override {
        RegisterReturnModules();
        RegisterAnnexModules();
        doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, true, false);
        ASSERT_TRUE(doc);
    }
    TFormulField* box(int n) const { return doc->FieldList.FieldByNumber(n); }
};

} // namespace orv::test
