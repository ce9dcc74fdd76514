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

class RecordingFrames : public IFieldFrameFactory {
public:
    void* CreateFieldFrame(const QString& frameClass, void*, TPITFormulCalc*, void*, TFormulField* field) override {
        asked << frameClass + u'@' + field->Symbol();
        return this;
    }
    QStringList asked;
};

TEST(AnnexModules, EveryAnnexIsRegisteredOnceUnderItsSymbol) {
    RegisterAnnexModules();
    RegisterAnnexModules();
    const struct {
        const char* symbol;
        const char* fileName;
    } rows[] = {{"PITD_24", "PITD_24"}, {"PIT2K_8", "PIT2K_8"}, {"PITUZ_1", "PITUZ_1"},
                {"USP1_2", "Usp1_2"},   {"USP4_2", "Usp4_2"},   {"USP5_2", "USP5_2"},
                {"PITB_13", "PITB_13"}, {"PITZ_5", "PITZ_5"},   {"PITM_6", "PITM_6"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbol);
        TRPITUnitManager* m = PITUnitManager().GetRPIT(QLatin1String(r.symbol));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->FileName(), QLatin1String(r.fileName));
    }
}

TEST(AnnexModules, EditHooksAskForTheFramesOfTheirBoxes) {
    RecordingFrames frames;
    SetFieldFrameFactory(&frames);
    ReturnSet s;
    s.Return(QStringLiteral("PITD"), QStringLiteral("PITD_24"));
    s.Return(QStringLiteral("USP1_2"), QStringLiteral("USP1_2"));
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
    SetFieldFrameFactory(nullptr);
    EXPECT_EQ(frames.asked, (QStringList{"TFrame_UlgaOdsetkowaField@10", "TFrame_KwotaUSPField@5",
                                         "TFrame_KwotaUSPField@6"}));
}

} // namespace
