#pragma once
// Pages of form documents written as files by painting them through a page
// panel that is never shown: enhanced metafiles (a page, a document or
// everything a file) and one PDF. The dialogs that ask for the file and the
// choices are in exportdialogs.h; these run without them.
#include "formmodel/layout/formutils.h" // TWhatToExport, TExportTo

#include <QString>
#include <QStringList>
#include <QVector>

namespace orv {

class TFormulData;

// The documents by the choice: the one; its set (the document, or each of
// its main documents, followed by the list's documents attached to it);
// or the whole list in its order.
QVector<TFormulData*> DocumentsToExport(TFormulData* data, const QVector<TFormulData*>& list, TWhatToExport what);

// The file name with a tag and a three-digit number before its extension:
// "zeznanie.EMF", "_s", 2 gives "zeznanie_s002.EMF".
QString NumberedExportName(const QString& fileName, const QString& tag, int number);

struct TEmfExportOptions {
    QString FileName;
    double Scale = 200; // percent
    TWhatToExport What = wte_OneDoc;
    TExportTo To = et_PageToFile;
    bool AAFont = false;
    int ReferenceDpi = 96; // the screen's, or the chosen printer's
};

// Writes the metafiles; answers the files written. Throws the program's
// Exception (a Polish message) when one cannot be written; what was
// written before stays.
QStringList ExportPagesToEmfFiles(TFormulData* data, const QVector<TFormulData*>& list,
                                  const TEmfExportOptions& options);

// One PDF of the documents' pages, each page the size of its sheet; 1
// after a complete export. Throws like the metafile export. With
// autoLaunch the file is opened in the desktop's viewer afterwards.
int ExportPagesToPdf(TFormulData* data, const QVector<TFormulData*>& list, const QString& fileName,
                     bool autoLaunch, TWhatToExport what, int resolution = 300);

} // namespace orv
