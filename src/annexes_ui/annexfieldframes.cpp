#include "annexes_ui/annexfieldframes.h"

#include "annexes_ui/childreliefframe.h"
#include "annexes_ui/interestreliefframe.h"
#include "annexes_ui/paymentamountframe.h"
#include "annexes_ui/rehabilitationframe.h"
#include "docwindow_ui/frames/fieldframes.h"

namespace orv {

namespace {

template <class T>
TFieldFrameCreator creator() {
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
}

} // namespace orv
