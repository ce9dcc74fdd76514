/*
 * Answers the questions that returns have in common about their organisation boxes, tax-office
 * list, captions and editor hooks. Box numbers come in as arguments, except in FlatReturnCaption,
 * so one routine serves returns with different layouts. An empty script name or a null hook result
 * means there is nothing for that box.
 */
#include "returns/kit/returninfo.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"

#include <QStringList>

namespace orv {

QString OPPFieldFunction(TPITFormulCalc& pf, uint16_t n, const TOPPBoxes& boxes, bool askPurpose) {
    const TOPPSettings& opp = OPPSettings();
    if (n == boxes.KRSBox || n == boxes.AmountBox || n == boxes.LimitBox || n == boxes.NameBox)
        return opp.ExclusiveOPP ? QString() : QStringLiteral("PytanieOPP");
    // The note needs both a purpose text in the settings and an amount; without askPurpose the box
    // falls through to the empty name.
    if (askPurpose && n == boxes.PurposeBox)
        return !opp.OPPPurposeNote.isEmpty() && Dodatnia(pf.GetKwota(boxes.AmountBox))
                   ? QStringLiteral("InfoCelSzczegolowyProc")
                   : QString();
    return {};
}

bool FormatujPolaOPP(TPITFormulCalc& pf, int n, const TOPPBoxes& boxes) {
    if (n != boxes.KRSBox && n != boxes.AmountBox && n != boxes.PurposeBox && n != boxes.NameBox)
        return false;
    TCalcOPPAdapter opp(pf);
    CalcOPPTextField(opp, n, boxes);
    return true;
}

int ReturnOfficeSelectList(TPITFormulCalc& pf) {
    const TTabWyboruDyn& urzedy = TaxOfficeTable();
    return pf.TworzTabWyboru0(urzedy.constData(), TaxOfficeTableCount());
}

QString ReturnCaption(TPITFormulCalc& pf, const char* form, int yearBox, std::initializer_list<int> nameBoxes) {
    // Year 2014 with name boxes A and B gives "form - 2014, A B"; year 0 gives "form - , A B".
    const int rok = pf.Data_Rok(yearBox);
    QStringList nazwy;
    for (int n : nameBoxes)
        nazwy << pf.GetTekst(n);
    return QString::fromUtf8(form) + QStringLiteral(" - ") + (rok ? QString::number(rok) : QString()) +
           QStringLiteral(", ") + nazwy.join(u' ');
}

QString FlatReturnCaption(TPITFormulCalc& pf, const char* form) {
    return QString::fromUtf8(form) + QStringLiteral(" - ") + pf.GetTekst(7) + u' ' + pf.GetTekst(8) +
           QStringLiteral(" za rok ") + pf.GetTekst(4);
}

void* ReturnEditHook(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field,
                     std::span<const TEditorFrame> frames, int nameBox, int krsBox) {
    if (!field)
        return nullptr;
    const int n = field->Symbol().toInt();
    switch (id) {
    case kHookEditorFrame:
        // Either box of a pair opens the same frame class, and the first matching entry wins.
        for (const TEditorFrame& f : frames)
            if (n == f.box || n == f.pairBox)
                return CreateFieldFrame(QString::fromLatin1(f.frameClass), formulWindow, formulCalc, editManager,
                                        field);
        return nullptr;
    // This test must stay the same as the one under kHookChoose, so that a box claimed here also
    // gets its chooser there.
    case kHookOwnChooser: return n == krsBox || n == nameBox ? HookHandled() : nullptr;
    case kHookChoose: return n == krsBox || n == nameBox ? ChooseOPPIntoBoxes(formulCalc, field, nameBox, krsBox) : nullptr;
    default: return nullptr;
    }
}

} // namespace orv
