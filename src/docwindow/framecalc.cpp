#include "docwindow/framecalc.h"

#include "formmodel/formuldata.h"

namespace orv {

// Without the calculation engine a document only records that it has a
// calculator; attaching still links the two documents.
FrameCalc::FrameCalc() = default;
FrameCalc::~FrameCalc() = default;

void FrameCalc::Create(TFormulData* doc)
{
    if (doc && !m_docs.contains(doc))
        m_docs.append(doc);
}

void FrameCalc::Free(TFormulData* doc)
{
    m_docs.removeAll(doc);
}

bool FrameCalc::Has(const TFormulData* doc) const
{
    return m_docs.contains(doc);
}

void FrameCalc::CalcAll(const QVector<TFormulData*>& docs, bool checkAllErrors, bool formatMode)
{
    Q_UNUSED(docs);
    Q_UNUSED(checkAllErrors);
    Q_UNUSED(formatMode);
}

void FrameCalc::CalcFrom(TFormulData* doc, TFormulField* changed, bool checkAllErrors)
{
    Q_UNUSED(doc);
    Q_UNUSED(changed);
    Q_UNUSED(checkAllErrors);
}

void FrameCalc::Connect(TFormulData* subData, const QString& alias, TFormulData* mainData)
{
    subData->SetAliasSymbol(alias);
    subData->AddMainData(mainData);
}

} // namespace orv
