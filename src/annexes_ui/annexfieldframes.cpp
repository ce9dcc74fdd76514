/*
 * Links the class names under which annex modules ask for a box editor to functions that build
 * those editors. RegisterAnnexFieldFrames hands the frame factory one creator per name, and a
 * creator later takes the owner, edit manager, rectangle, field and calculator. A name is a plain
 * string that the compiler can't check, so a renamed frame class needs its registered name kept as
 * the modules spell it.
 */
#include "annexes_ui/annexfieldframes.h"

#include "annexes_ui/childreliefframe.h"
#include "annexes_ui/costsubfieldframes.h"
#include "annexes_ui/foreignincomeframes.h"
#include "annexes_ui/interestreliefframe.h"
#include "annexes_ui/paymentamountframe.h"
#include "annexes_ui/rehabilitationframe.h"
#include "docwindow_ui/frames/fieldframes.h"

namespace orv {

namespace {

template <class T>
TFieldFrameCreator creator() {
    // Captures nothing, so a creator holds no state and stays valid for the life of the program.
    // The cast to the common base gives the lambda one return type for whichever frame T is.
    return [](QWidget* owner, TFormulEditManager* m, const QRect& r, TFormulField* field, TPITFormulCalc* calc) {
        return static_cast<TFrame_FormulField*>(TFrame_FormulField::Make<T>(owner, m, r, field, calc));
    };
}

} // namespace

void RegisterAnnexFieldFrames() {
    RegisterFieldFrameClass(QStringLiteral("TFrame_UlgaProrodzinna_2014"), creator<TFrame_UlgaProrodzinna_2014>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_RehabilitacyjneField_2014"),
                            creator<TFrame_RehabilitacyjneField_2014>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_UlgaOdsetkowaField"), creator<TFrame_UlgaOdsetkowaField>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KwotaUSPField"), creator<TFrame_KwotaUSPField>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztySPFieldPIT37"), creator<TFrame_KosztySPFieldPIT37>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztySPFieldPIT36"), creator<TFrame_KosztySPFieldPIT36>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztySPFieldZG"), creator<TFrame_KosztySPFieldZG>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztySPFieldZG2"), creator<TFrame_KosztySPFieldZG2>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztyDzialOsobField"), creator<TFrame_KosztyDzialOsobField>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_KosztyDzialOsobFieldZG"),
                            creator<TFrame_KosztyDzialOsobFieldZG>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_DochZagrAPIT36"), creator<TFrame_DochZagrAPIT36>());
    RegisterFieldFrameClass(QStringLiteral("TFrame_UlgaAbolicyjnaPIT36L_2014"),
                            creator<TFrame_UlgaAbolicyjnaPIT36L_2014>());
}

} // namespace orv
