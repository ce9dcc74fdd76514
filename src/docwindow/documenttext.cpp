/*
 * Reads a device up to a byte limit, and moves one document to and from its saved text through
 * DataSave and DataLoad with fixed flags.
 */
#include "docwindow/documenttext.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/document/savedtext.h"

#include <QIODevice>

namespace orv {

bool ReadBounded(QIODevice& in, qint64 limit, QByteArray& out)
{
    constexpr qint64 kPiece = 1024 * 1024;
    out.clear();
    for (;;) {
        // Asks for up to one byte beyond the limit: exactly limit bytes still pass, while one more
        // shows that there is too much.
        const QByteArray piece = in.read(std::min(kPiece, limit + 1 - out.size()));
        if (piece.isEmpty())
            return true;
        out += piece;
        // On false, out holds the limit and one byte more.
        if (out.size() > limit)
            return false;
    }
}

void SaveDocumentText(TFormulData& doc, QStringList& s, bool withNull, bool sysValues, bool extSymbols)
{
    TSavedLines out(s);
    SaveDocumentText(doc, out, withNull, sysValues, extSymbols);
}

void SaveDocumentText(TFormulData& doc, TSavedLines& s, bool withNull, bool sysValues, bool extSymbols)
{
    doc.DataSave(s, {}, true, extSymbols, sysValues, withNull);
}

int LoadDocumentText(TFormulData& doc, const QStringList& s)
{
    return doc.DataLoad(&s, true, false, false);
}

} // namespace orv
