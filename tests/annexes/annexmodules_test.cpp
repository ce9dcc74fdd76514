// The annexes register once, under their project symbols, with the edit
// hooks that ask for their special-box frames.
#include "annexes/annexmodules.h"
#include "formmodel/boxes/formulfield.h"
#include "returns/kit/formmodule.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Stands in for the frame factory and notes each request as "class@box", for example
// "TFrame_KwotaUSPField@5".
class RecordingFrames : public IFieldFrameFactory {
public:
    void* CreateFieldFrame(const QString& frameClass, void*, TPITFormulCalc*, void*, TFormulField* field) override {
        asked << frameClass + u'@' + field->Symbol();
        // The result only has to be non-null to count as a frame; no widget is created.
        return this;
    }
    QStringList asked;
};

TEST(AnnexModules, EveryAnnexIsRegisteredOnceUnderItsSymbol) {
    // Registered twice on purpose: the lookups below must still work after a repeated call.
    RegisterAnnexModules();
    RegisterAnnexModules();
    // The file name is listed apart from the symbol because the two can differ in case: USP1_2
    // gives Usp1_2, while USP5_2 stays as it is. The comparison is case-sensitive.
    const struct {
        const char* symbol;
        const char* fileName;
    } rows[] = {{"PITD_24", "PITD_24"}, {"PIT2K_8", "PIT2K_8"}, {"PITUZ_1", "PITUZ_1"},
                {"USP1_2", "Usp1_2"},   {"USP4_2", "Usp4_2"},   {"USP5_2", "USP5_2"},
                {"PITB_13", "PITB_13"}, {"PITZ_5", "PITZ_5"},   {"PITM_6", "PITM_6"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbol);
        TRPITUnitManager* m = PITUnitManager().GetRPIT(QLatin1String(r.symbol));
        // ASSERT rather than EXPECT, as the manager is dereferenced on the next line.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->FileName(), QLatin1String(r.fileName));
    }
}

// The person's annexes answer about themselves before any document: the
// short caption, the help group, the version of their module interface.
TEST(AnnexModules, ThePersonsAnnexesAnswerTheirHeaderCodesWithoutADocument) {
    RegisterAnnexModules();
    const struct {
        const char* symbol;
        uint8_t code;
        QVariant expected;
    } rows[] = {
        {"P28A_15", 0, QStringLiteral("01")},
        {"P28A_15", 3, QStringLiteral("PIT-28/A(15)(za 2014)")},
        {"P28A_15", 13, QStringLiteral("Podatek dochodowy - PIT\\Załączniki")},
        {"P28A_15", 28, 3},
        {"P28A_15", 53, QVariant()},
        {"P28A_15", 2, QStringLiteral("PIT28A")},
        {"P28A_15", 14, 150},
        {"P28B_13", 3, QStringLiteral("PIT-28/B(13)(za 2014)")},
        {"P28B_13", 13, QStringLiteral("Podatek dochodowy - PIT\\Załączniki")},
        {"P28B_13", 53, 1},
        {"P28B_13", 202, QStringLiteral("PIT-28/B")},
        {"PITM_6", 0, QStringLiteral("01")},
        {"PITM_6", 3, QStringLiteral("PIT/M(6)(za 2014)")},
        {"PITM_6", 13, QStringLiteral("Podatek dochodowy - PIT\\Deklaracje")},
        {"PITM_6", 28, 3},
        {"PITM_6", 53, 1},
        {"PITM_6", 202, QVariant()},
        {"PITZ_5", 3, QStringLiteral("PIT/Z(5)(za 2014)")},
        {"PITZ_5", 13, QStringLiteral("Podatek dochodowy - PIT\\Deklaracje")},
        {"PITZ_5", 53, 1},
        {"PITZ_5", 14, 50},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.symbol) + " " + std::to_string(r.code));
        TRPITUnitManager* m = PITUnitManager().GetRPIT(QLatin1String(r.symbol));
        ASSERT_TRUE(m);
        // No document is passed, so the answer has to come from the module alone.
        const QVariant v = m->Info(r.code, nullptr, 0);
        // Nullness is compared on its own because a null variant and an empty text both turn into
        // "". The values are then compared as text, so 3 matches "3" and the variant's type is not
        // checked.
        EXPECT_EQ(v.isNull(), r.expected.isNull());
        EXPECT_EQ(v.toString(), r.expected.toString());
    }
}

TEST(AnnexModules, EditHooksAskForTheFramesOfTheirBoxes) {
    RecordingFrames frames;
    // The factory is held as a pointer to a local object, so it is taken out again before the test
    // ends.
    SetFieldFrameFactory(&frames);
    ReturnSet s;
    s.Return(QStringLiteral("PITD"), QStringLiteral("PITD_24"));
    s.Return(QStringLiteral("USP1_2"), QStringLiteral("USP1_2"));
    // Gives false both when the symbol has no hook and when the hook declines the box. The
    // EXPECT_TRUE calls on the same symbols show that the hook exists.
    auto ask = [&](const QString& alias, const QString& symbol, const char* box) {
        const TInfoProc hook = ReturnModuleEditHook(symbol);
        return hook && hook(kHookEditorFrame, nullptr, s.Calc(alias), nullptr, s.Box(alias, QLatin1String(box)));
    };
    EXPECT_TRUE(ask(QStringLiteral("PITD"), QStringLiteral("PITD_24"), "10"));
    EXPECT_FALSE(ask(QStringLiteral("PITD"), QStringLiteral("PITD_24"), "12"));
    EXPECT_TRUE(ask(QStringLiteral("USP1_2"), QStringLiteral("USP1_2"), "5"));
    // Box 6 is the amount in words of a cash payment, the account of a transfer.
    s.Type(QStringLiteral("USP1_2"), "900", "2");
    EXPECT_TRUE(ask(QStringLiteral("USP1_2"), QStringLiteral("USP1_2"), "6"));
    s.Type(QStringLiteral("USP1_2"), "900", "1");
    EXPECT_FALSE(ask(QStringLiteral("USP1_2"), QStringLiteral("USP1_2"), "6"));
    // The list holds only the three accepted requests, in order: boxes 10, 5 and 6. The refused
    // ones, box 12 and box 6 of a transfer, must not have reached the factory at all.
    SetFieldFrameFactory(nullptr);
    EXPECT_EQ(frames.asked, (QStringList{"TFrame_UlgaOdsetkowaField@10", "TFrame_KwotaUSPField@5",
                                         "TFrame_KwotaUSPField@6"}));
}

} // namespace
