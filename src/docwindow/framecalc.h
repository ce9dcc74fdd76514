#pragma once
// The calculators of a set, as the document window frame uses them: one
// per document, made from the module registered for its project symbol.
#include <QString>
#include <QVector>

namespace orv {

class TFormulData;
class TFormulField;

struct FrameCalc {
    FrameCalc();
    ~FrameCalc();
    FrameCalc(const FrameCalc&) = delete;
    FrameCalc& operator=(const FrameCalc&) = delete;

    // Makes the document's calculator, or finds the one it has.
    void Create(TFormulData* doc);
    void Free(TFormulData* doc);
    bool Has(const TFormulData* doc) const;
    // Full calculation of the documents and the set they belong to.
    void CalcAll(const QVector<TFormulData*>& docs, bool checkAllErrors, bool formatMode);
    void CalcFrom(TFormulData* doc, TFormulField* changed, bool checkAllErrors);
    void Connect(TFormulData* subData, const QString& alias, TFormulData* mainData);

private:
    QVector<const TFormulData*> m_docs;
};

} // namespace orv
