#include "docwindow/framecalc.h"

#include "formmodel/document/formuldata.h"

namespace orv {

TCustomFormulCalc* FrameCalc::Create(TFormulData* doc)
{
    if (!doc)
        return nullptr;
    TCustomFormulCalc* fc = Manager.CreateFormulCalc(doc, true);
    if (fc && !doc->AliasSymbol().isEmpty())
        fc->SetAliasSymbol(doc->AliasSymbol());
    return fc;
}

void FrameCalc::CalcAll(const QVector<TFormulData*>& docs, bool checkAllErrors, bool formatMode)
{
    QVector<TCustomFormulCalc*> list;
    for (TFormulData* d : docs) {
        d->ReduceLinkedData();
        if (TCustomFormulCalc* fc = Manager.FormulCalcByData(d))
            list.append(fc);
    }
    if (!docs.isEmpty() && list.isEmpty())
        return;
    Manager.CalcAll(nullptr, false, checkAllErrors, docs.isEmpty() ? nullptr : &list, true, formatMode);
}

void FrameCalc::CalcFrom(TFormulData* doc, TFormulField* changed, bool checkAllErrors)
{
    // An annex is calculated by the return it is attached to (the manager
    // passes over documents with a main document), so a box typed in an
    // annex recalculates from its return.
    for (int depth = 0; doc && doc->MainDataCount() > 0 && depth < 8; ++depth)
        doc = doc->MainData(0);
    TCustomFormulCalc* fc = Manager.FormulCalcByData(doc);
    if (!fc)
        return;
    const QVector<TCustomFormulCalc*> list{fc};
    Manager.CalcAll(changed, false, checkAllErrors, &list, true, false);
}

void FrameCalc::Connect(TFormulData* subData, const QString& alias, TFormulData* mainData)
{
    Manager.ConnectSubDataToMainData(subData, alias, mainData, true);
}

} // namespace orv
