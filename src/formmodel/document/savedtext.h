#pragma once
// Pieces of the saved-document text that TFormulData::DataSave and
// DataLoad share: the escape of line breaks, the comma-separated items of
// a box line, the print-time stamps and the document font defaults read
// from the parameters store.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace orv {

// A line break inside a stored value: CR LF is kept as this one character.
inline constexpr QChar kSavedLineBreak = QChar(0x02D9);

// Each CR LF becomes the break character; a lone CR or LF stays as it is.
QString EncodeLineBreaks(const QString& s);
// Each break character becomes CR LF.
QString DecodeLineBreaks(const QString& s);

// Items joined by ","; an item holding a blank, a control character, a
// comma or a double quote is quoted, with each quote inside doubled.
QString JoinSavedItems(const QStringList& items);
// Appends one item as JoinSavedItems writes it, made of key (such as "vv=",
// of characters that need no quotes) and text.
void AppendSavedItem(QString& out, QStringView key, QStringView text);

// Where the lines of a saved-document text go: into a list, or into one
// text with every line ended by CR LF, as a data file block holds them
// (written there with no string made per line).
class TSavedLines {
public:
    explicit TSavedLines(QStringList& lines) : m_lines(&lines) {}
    explicit TSavedLines(QString& text) : m_text(&text) {}
    // The line being written, until EndLine().
    QString& Line() { return m_text ? *m_text : m_line; }
    void EndLine();
    // A whole line, or key and value as one line.
    TSavedLines& operator<<(const QString& line);
    void Add(QStringView key, QStringView value);
    void Add(const QStringList& lines);
    // The list lines go to, if any.
    QStringList* List() const { return m_lines; }

private:
    QStringList* m_lines = nullptr;
    QString* m_text = nullptr;
    QString m_line;
};
// The reverse: unquoted items end at a blank, a control character or a
// comma; blanks between items are passed over; a quoted item runs to its
// closing quote (or the end of the text), "" standing for one quote.
// Commas in a row give empty items, as does a comma at the very end.
QStringList SplitSavedItems(const QString& s);

// "dd-mm-yyyy hh:nn:ss" of a day number, the time left out at midnight.
QString StampText(double dayNumber);
// Reads what StampText writes (the time optional); false for anything else.
bool ReadStampText(const QString& s, double& dayNumber);

// Where DataLoad reads the parameters "FontNameDoc", "FontStyleDoc" and
// "FontColorDoc": the application plugs in its parameters store at
// start-up. Without a reader, or for an empty answer, the registered
// defaults "Arial", 0 and 0 (black) hold.
using TDocParamReader = std::function<QVariant(const QString& key)>;
void SetDocParamReader(TDocParamReader reader);
QVariant ReadDocParam(const QString& key);

} // namespace orv
