#include "docwindow/documenttext.h"

#include "formmodel/document/formuldata.h"

namespace orv {

void SaveDocumentText(TFormulData& doc, QStringList& s, bool withNull, bool sysValues, bool extSymbols)
{
    doc.DataSave(s, withNull, sysValues, extSymbols, true);
}

int LoadDocumentText(TFormulData& doc, const QStringList& s)
{
    return doc.DataLoad(&s, true, false, false);
}

} // namespace orv
