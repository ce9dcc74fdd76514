// Print profiles and what they store through the host: the options, the
// per-form arrangement of sheets, and their removal with the profile.
#include "barsdef.h"

#include "printmodule/frame/printerframe.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

// Plays the host's storage. The kind of data is part of the key, so equal IDs of different kinds
// do not overwrite each other, and a missing key loads as empty bytes.
struct Store {
    QMap<QString, QByteArray> data; // "kind|id"
    // The returned handler points back to this store, so the store has to outlive the frames that
    // use it.
    TDataTransferEvent event()
    {
        return [this](const QString& id, QByteArray& d, TDataTransferType type, TDataTransferAction action) {
            const QString key = QString::number(int(type)) + u'|' + id;
            if (action == dta_Load)
                d = data.value(key);
            else if (action == dta_Save)
                data.insert(key, d);
            else
                data.remove(key);
        };
    }
    QStringList keysWith(const QString& part) const
    {
        QStringList out;
        for (const QString& k : data.keys())
            if (k.contains(part))
                out << k;
        return out;
    }
};

struct Profiles : ::testing::Test {
    afi2::TAFI2Formuls set;
    Store store;
    void SetUp() override
    {
        ASSERT_TRUE(set.LoadFromStrings(QStringLiteral("<root>") + test::BarsDefinition(QStringLiteral("A"), 2) +
                                        test::BarsDocument(QStringLiteral("D"), QStringLiteral("A")) +
                                        QStringLiteral("</root>")));
    }
    // Each call acts as opening the print window anew: the state is fresh, and only the set and
    // the store are shared with earlier frames.
    std::unique_ptr<TPrinterFrameState> frame()
    {
        auto f = std::make_unique<TPrinterFrameState>();
        // The handler is in place before the set is given, so that anything read while taking over
        // the set already finds the store.
        f->OnDataTransfer = store.event();
        f->SetFormuls(&set);
        return f;
    }
};

} // namespace

TEST_F(Profiles, AUserProfileKeepsItsOptionsAndSheetsForTheNextWindow)
{
    auto f = frame();
    ASSERT_GE(f->Profiles().size(), 1u);
    EXPECT_EQ(f->Profiles().front().Name, kPDFProfileName);
    // The new profile starts as a copy of the PDF profile and becomes the current one at once, so
    // the changes below go into it and not into the basic profile.
    const int mine = f->AddUserProfile(QStringLiteral("Mój PDF"), f->Profiles().front());
    EXPECT_EQ(f->ProfileIndex(), mine);
    f->CopiesNum = 3;
    f->OddFirstPrint = true;
    f->FormulsSeparate = false;
    f->SetSheetAngle(1, 900, false);
    // Until this call the changes live only in the frame; the second frame below can see nothing
    // but what is stored here.
    f->ApplySettings();
    const QString id = f->ProfileID();
    // Sheet settings are stored per form, under a key holding the profile's ID, "#" and the form's
    // symbol.
    EXPECT_EQ(store.keysWith(id + QStringLiteral("#A")).size(), 1);

    auto g = frame();
    EXPECT_EQ(g->ProfileID(), id) << "the chosen profile is remembered";
    EXPECT_EQ(g->Profiles().back().Name, QStringLiteral("Mój PDF"));
    EXPECT_EQ(g->CopiesNum, 3);
    EXPECT_TRUE(g->OddFirstPrint);
    EXPECT_FALSE(g->FormulsSeparate);
    EXPECT_EQ(g->NewPagesSetup().LargePageAngle(1), 900);
    EXPECT_EQ(g->NewPagesSetup().LargePageAngle(0), 0);
}

TEST_F(Profiles, DeletingAProfileDeletesItsDataAndItsFormSetups)
{
    auto f = frame();
    EXPECT_FALSE(f->DeleteProfile(0)) << "a basic profile stays";
    const int mine = f->AddUserProfile(QStringLiteral("Do usunięcia"), f->Profiles().front());
    // Settings are applied in one-page mode, then in two-page mode and then in one-page mode
    // again, so the profile owns form setups of both modes when it is deleted.
    f->SetSheetAngle(0, 1800, true);
    f->SetDualPageMode(true);
    f->SetSheetAngle(0, 900, true);
    f->ApplySettings();
    f->SetDualPageMode(false);
    f->SetSheetAngle(0, 1800, true);
    f->ApplySettings();
    const QString id = f->ProfileID();
    ASSERT_FALSE(store.keysWith(id).isEmpty());
    ASSERT_TRUE(f->DeleteProfile(mine));
    // The search is for the bare ID, so it covers the profile's options as well as its form
    // setups.
    EXPECT_TRUE(store.keysWith(id).isEmpty()) << store.keysWith(id).join(u' ').toStdString();
    EXPECT_EQ(f->ProfileIndex(), 0);
    // A fresh window proves that the profile is gone from the stored list too, not just from the
    // frame that deleted it.
    auto g = frame();
    for (const TRProfileInfo& p : g->Profiles())
        EXPECT_NE(p.ID, id);
}

TEST_F(Profiles, ResettingTheProfileGivesItsDefaultsAndDropsTheFormSetupsOfBothModes)
{
    auto f = frame();
    f->AddUserProfile(QStringLiteral("Mój"), f->Profiles().front());
    f->SetDualPageMode(true);
    f->SetSheetAngle(0, 900, true);
    f->ApplySettings();
    f->SetDualPageMode(false);
    f->CopiesNum = 4;
    f->OddFirstPrint = true;
    f->FormulsSeparate = false;
    f->VisibleLayersSymbols = QStringLiteral("\"dt\"");
    f->SetSheetAngle(0, 1800, true);
    f->ApplySettings();
    const QString id = f->ProfileID();
    // One form stored in two modes gives two keys.
    ASSERT_EQ(store.keysWith(id + QStringLiteral("#")).size(), 2);

    // The reset is called from two-page mode on purpose: it has to remove the setup of the mode
    // that is not showing as well, and return to one page per sheet.
    f->SetDualPageMode(true);
    f->ResetProfileAndForms();
    EXPECT_FALSE(f->DualPageMode());
    EXPECT_EQ(f->ProfileID(), id) << "the profile itself stays";
    EXPECT_EQ(f->CopiesNum, 1);
    EXPECT_FALSE(f->OddFirstPrint);
    EXPECT_TRUE(f->FormulsSeparate);
    EXPECT_NE(f->VisibleLayersSymbols, QStringLiteral("\"dt\""));
    EXPECT_EQ(f->NewPagesSetup().LargePageAngle(0), 0);
    EXPECT_TRUE(store.keysWith(id + QStringLiteral("#")).isEmpty()) << store.keysWith(id).join(u' ').toStdString();
    // What is stored for the profile is its defaults too.
    auto g = frame();
    // The profile is still the chosen one; just its contents went back to the defaults.
    EXPECT_EQ(g->ProfileID(), id);
    EXPECT_EQ(g->CopiesNum, 1);
    EXPECT_FALSE(g->DualPageMode());
    EXPECT_EQ(g->NewPagesSetup().LargePageAngle(0), 0);
}

TEST_F(Profiles, ScaleTextsAreCheckedBeforeTheyReachTheSheet)
{
    auto f = frame();
    // The decimal comma is accepted: "85,5" is stored as 85.5, and the scale method of that sheet
    // changes with it.
    EXPECT_TRUE(f->ApplyScaleText(0, QStringLiteral("85,5"), false));
    EXPECT_EQ(f->NewPagesSetup().PageScaleMethod(0), psm_scale);
    EXPECT_DOUBLE_EQ(f->NewPagesSetup().LargePageScale(0).scaleX, 85.5);
    EXPECT_TRUE(f->ApplyScaleText(1, QString(), false)) << "empty means 100";
    EXPECT_DOUBLE_EQ(f->NewPagesSetup().LargePageScale(1).scaleX, 100);
    // Zero is a readable number but no usable scale, so it is refused along with the texts that
    // are not numbers.
    for (const char* bad : {"-", "+", "abc", "0"})
        EXPECT_FALSE(f->ApplyScaleText(0, QString::fromLatin1(bad), false)) << bad;
    // A refused text must leave the sheet with the last good value.
    EXPECT_DOUBLE_EQ(f->NewPagesSetup().LargePageScale(0).scaleX, 85.5);
}
