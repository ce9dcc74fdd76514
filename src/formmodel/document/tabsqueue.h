#pragma once
// Moving to the next or previous box of a document: by Tab key, or, once
// the calculation engine supplied one, by the document's Tab queue.
#include <QString>
#include <QVector>

namespace orv {

class TFormulData;
class TFormulField;

struct TTabStep {
    bool onlyTabStop = false;
    bool onlyEdit = false;
    const QVector<TFormulField*>* excludeFields = nullptr;
    bool loop = false;
};

TFormulField* StepField(const TFormulData& doc, const QString& symbol, const QString& subSymbol,
                        const TTabStep& how, bool forward);

} // namespace orv
