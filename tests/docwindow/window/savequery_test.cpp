// The save question before a set is closed: a value typed into one
// document counts as a change of the set.
#include "../settest.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

namespace orv::test {
namespace {

TEST(SaveQuery, AChangedDocumentIsAskedAboutLikeAChangedSet)
{
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    RegisterReturnModules();
    RegisterAnnexModules();
    TFrame_FormulWindow frame;
    TFormulData* d = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, true, false);
    ASSERT_TRUE(d);
    d->SetChanged(false);
    frame.Modified = false;
    PromptsGuard guard;
    EXPECT_EQ(frame.SaveQuery(), id::No);
    EXPECT_TRUE(guard.prompts.texts.isEmpty()); // nothing changed: nothing asked

    d->FieldList.FieldByNumber(37)->SetValue(QStringLiteral("1000"));
    ASSERT_TRUE(d->Changed());
    guard.prompts.answer = id::Cancel;
    EXPECT_FALSE(frame.CloseQuery());
    ASSERT_EQ(guard.prompts.texts.size(), 1);
    EXPECT_EQ(guard.prompts.texts[0], QStringLiteral("Czy zapisać zmienione dane w formularzach?"));
}

} // namespace
} // namespace orv::test
