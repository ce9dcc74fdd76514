#pragma once
// The calculators of a set, as the document window frame uses them: one
// per document, made from the module registered for its project symbol,
// all kept by one calculation manager.
#include "formmodel/engine/calcmanager.h"

#include <QString>
#include <QVector>

namespace orv {

class TFormulData;
class TFormulField;

struct FrameCalc {
    TFormulCalcManager Manager;

    // Makes the document's calculator, or finds the one it has, and gives
    // it the document's alias.
    TCustomFormulCalc* Create(TFormulData* doc);
    bool Has(const TFormulData* doc) const { return Manager.FormulCalcByData(doc) != nullptr; }
    // Full calculation of the documents (all when empty) and their set.
    void CalcAll(const QVector<TFormulData*>& docs, bool checkAllErrors, bool formatMode);
    // The document calculated from the box that changed.
    void CalcFrom(TFormulData* doc, TFormulField* changed, bool checkAllErrors);
    void Connect(TFormulData* subData, const QString& alias, TFormulData* mainData);
};

} // namespace orv
