#pragma once
// The saved-document text of one document, as the data file and the batch
// texts carry it: "[PARAM]" with the document's parameters, then
// "[FormulData]" with one line per box.
#include <QStringList>

class QIODevice;

namespace orv {

// Reads all of in into out, but no more than limit bytes: false when there
// is more (a pipe or device reports no size, a file may grow). Read in
// pieces, so that the limit allocates nothing by itself.
bool ReadBounded(QIODevice& in, qint64 limit, QByteArray& out);

class TFormulData;
class TSavedLines;

// Appends the document's text to s.
void SaveDocumentText(TFormulData& doc, QStringList& s, bool withNull, bool sysValues, bool extSymbols);
void SaveDocumentText(TFormulData& doc, TSavedLines& s, bool withNull, bool sysValues, bool extSymbols);
// Reads the document from s; answers the number of lines consumed (the
// reading stops after "[ENDDATA]").
int LoadDocumentText(TFormulData& doc, const QStringList& s);

} // namespace orv
