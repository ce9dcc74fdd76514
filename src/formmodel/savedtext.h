#pragma once
// Pieces of the saved-document text shared by its writer and its reader:
// the line-break escape, the comma items of a box line and the
// translation of document IDs that one reading keeps.
#include "formmodel/formtypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace orv {

// CR LF inside a value is written as U+02D9 and read back as CR LF.
QString EscapeLineBreaks(const QString& s);
QString UnescapeLineBreaks(const QString& s);

// An item with a blank, a control character, a comma or a double quote
// is quoted, inner quotes doubled.
QString QuoteItem(const QString& item);
// Items of a box line's value part: unquoted items end at a blank, a
// control character or a comma; a quoted item runs to its closing quote.
QStringList SplitItems(const QString& s);

// Saved ID → new ID of the documents renamed while one text is read.
class TConvertIdList {
public:
    void Add(const QString& savedId, const QString& newId) { m_ids.insert(savedId.toUpper(), newId); }
    QString Translate(const QString& id) const { return m_ids.value(id.toUpper(), id); }
    int Count() const { return int(m_ids.size()); }

private:
    QHash<QString, QString> m_ids;
};

// Font defaults a reading gives a document before its text overrides them.
struct TDocFontDefaults {
    QString name = QStringLiteral("Arial");
    int style = 0;
    TColor color = clBlack;
};
// Set once at start-up from the parameters "FontNameDoc", "FontStyleDoc" and "FontColorDoc".
void SetDocFontDefaults(const TDocFontDefaults& d);
TDocFontDefaults DocFontDefaults();

} // namespace orv
