/*
 * Checks the life of the field corrections a user makes for a form: creating, storing, loading
 * again, editing and deleting them. The frame hands its data to a transfer handler, which here
 * keeps it in a hash in memory, so a second frame attached to the same hash acts as the next
 * session. Loaded sets are also visible through the form's design, next to the set the form
 * defines itself, which is why the tests count them in both places.
 */
#include "printmodule/frame/fieldscorrects.h"

#include "foundation/text/encodings.h"
#include "printdef/model/formuls.h"

#include <gtest/gtest.h>

#include <QHash>

namespace orv::print {
namespace {

using namespace afi2;

// The form brings one correction set of its own, OWN, with a single field. A count of 1 on the
// design therefore means that no user set is present.
const char* kSet = R"(<root>
 <FDEF SYMBOL="T_1" VERSION="1" SHORTCAPTION="T-1">
  <GRAPHICS>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R></PAGEDEF>
   <FSC ID="OWN" T="Papier drukarni"><FC S="K_1"><XY>1,2,3,4</XY></FC></FSC>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_1"</FDS><FDV>"1"</FDV></DOCDATA>
</root>)";

class UserFieldsCorrects : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
        design = set.FormulDefinition(0)->FormulDesign();
        ASSERT_TRUE(design);
        attach(frame);
    }
    // The list is shared by the whole process and outlives the fixture, so sets left in it would
    // show up in the next test.
    void TearDown() override { GlobalFieldsCorrectList().Clear(); }
    void attach(TUserFieldsCorrects& f)
    {
        // The handler captures the fixture, so frames attached to it must not use it after the
        // test. An ID that was not saved loads as empty bytes.
        f.OnDataTransfer = [this](const QString& id, QByteArray& data, TDataTransferType type, TDataTransferAction a) {
            EXPECT_EQ(type, dtt_FormulFieldsCorrect);
            if (a == dta_Save)
                store[id] = data;
            else if (a == dta_Load)
                data = store.value(id);
        };
    }
    TAFI2FieldsCorrect* saveNew(const TAFI2CustomFieldsCorrect* source = nullptr)
    {
        // Creating a set does not store it by itself; FieldsCorrectSaved is the step that sends
        // the sets to the handler.
        TAFI2FieldsCorrect* s = frame.NewUserSet(design, QStringLiteral("T-1"), source);
        frame.FieldsCorrectSaved(s);
        return s;
    }
    QHash<QString, QByteArray> store;
    TAFI2Formuls set;
    TAFI2FormulDesign* design = nullptr;
    TUserFieldsCorrects frame;
};

TEST_F(UserFieldsCorrects, ASavedSetComesBackInTheNextFrameWithItsCorrections)
{
    TAFI2CustomFieldsCorrect* own = design->FieldsCorrectByID(QStringLiteral("OWN"));
    ASSERT_TRUE(own);
    TAFI2FieldsCorrect* copy = saveNew(own);
    const QString id = copy->ID();
    EXPECT_NE(id, QStringLiteral("OWN"));
    EXPECT_EQ(copy->Title, QStringLiteral("T-1 - korekta użytkownika."));
    EXPECT_EQ(design->FieldsCorrectCount(), 2);
    // The key is made of the form's symbol T_1 and its version 1.
    ASSERT_TRUE(store.contains(QStringLiteral("FieldsCorrects_T_1_1")));

    // The frame goes: its sets leave the process-wide list.
    frame.ClearLoadedUserFieldsCorrect();
    EXPECT_EQ(design->FieldsCorrectCount(), 1);

    TUserFieldsCorrects next;
    attach(next);
    next.LoadUserFieldsCorrect(&set);
    ASSERT_EQ(next.Loaded().Count(), 1);
    TAFI2CustomFieldsCorrect* back = design->FieldsCorrectByID(id);
    ASSERT_TRUE(back);
    EXPECT_TRUE(next.IsLoaded(back));
    EXPECT_EQ(back->Title, QStringLiteral("T-1 - korekta użytkownika."));
    ASSERT_EQ(back->Count(), 1);
    // The four numbers of XY are read as two corners, (1,2) and (3,4), not as a corner and a size.
    EXPECT_EQ(back->GetFieldCorrect(0)->RectNew, QRect(QPoint(1, 2), QPoint(3, 4)));
    // Loading again reuses the set of that ID.
    next.LoadUserFieldsCorrect(&set);
    EXPECT_EQ(design->FieldsCorrectCount(), 2);
}

TEST_F(UserFieldsCorrects, TitlesAreNumberedWhileTaken)
{
    EXPECT_EQ(saveNew()->Title, QStringLiteral("T-1 - korekta użytkownika."));
    EXPECT_EQ(saveNew()->Title, QStringLiteral("T-1 - korekta użytkownika (2)."));
    // Titles are compared without regard to case: "t-1" meets the two titles made for "T-1" and so
    // gets number 3, but keeps its own spelling.
    EXPECT_EQ(frame.UniqueUserTitle(QStringLiteral("t-1")), QStringLiteral("t-1 - korekta użytkownika (3)."));
}

TEST_F(UserFieldsCorrects, EditingAFormsOwnSetMakesAUserCopy)
{
    TAFI2CustomFieldsCorrect* own = design->FieldsCorrectByID(QStringLiteral("OWN"));
    // The copy made from a form's own set belongs to the caller, hence the unique_ptr. A user set
    // comes back as the very same object and must not be owned that way.
    std::unique_ptr<TAFI2CustomFieldsCorrect> edit(frame.SetToEdit(design, QStringLiteral("T-1"), QStringLiteral("OWN")));
    ASSERT_TRUE(edit);
    EXPECT_NE(edit.get(), own);
    EXPECT_EQ(edit->Count(), 1);
    EXPECT_EQ(frame.SetToEdit(design, QStringLiteral("T-1"), QStringLiteral("NONE")), nullptr);
    // A user set is edited itself.
    TAFI2FieldsCorrect* mine = saveNew();
    EXPECT_EQ(frame.SetToEdit(design, QStringLiteral("T-1"), mine->ID()), mine);
}

TEST_F(UserFieldsCorrects, DeletingTheLastSetStoresAnEmptyText)
{
    TAFI2FieldsCorrect* s = saveNew();
    ASSERT_FALSE(store.value(QStringLiteral("FieldsCorrects_T_1_1")).isEmpty());
    frame.DeleteUserSet(s);
    // The key stays with an empty value, which overwrites the old text; otherwise the deleted set
    // would return at the next loading.
    EXPECT_TRUE(store.contains(QStringLiteral("FieldsCorrects_T_1_1")));
    EXPECT_TRUE(store.value(QStringLiteral("FieldsCorrects_T_1_1")).isEmpty());
    EXPECT_EQ(frame.Loaded().Count(), 0);
    EXPECT_EQ(design->FieldsCorrectCount(), 1);
}

TEST_F(UserFieldsCorrects, ADamagedStoredTextIsIgnored)
{
    // The hex encoding is intact and the markup inside it is cut off, so the failure comes from
    // parsing the decoded text.
    store[QStringLiteral("FieldsCorrects_T_1_1")] = TextToUtf8Hex(QStringLiteral("<FSC ID=\"A\"><FC")).toLatin1();
    frame.LoadUserFieldsCorrect(&set);
    EXPECT_EQ(frame.Loaded().Count(), 0);
    EXPECT_EQ(design->FieldsCorrectCount(), 1);
}

} // namespace
} // namespace orv::print
