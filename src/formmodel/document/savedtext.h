#pragma once
// Pieces of the saved-document text that TFormulData::DataSave and
// DataLoad share: the escape of line breaks, the comma-separated items of
// a box line, the print-time stamps and the document font defaults read
// from the parameters store.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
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

// NUL counts as a blank too: it must never stop the item reader in place.
inline bool IsSavedBlank(QChar c) { return c.unicode() <= u' '; }
inline bool SavedItemNeedsQuotes(QStringView item) {
    for (const QChar c : item)
        if (IsSavedBlank(c) || c == u',' || c == u'"')
            return true;
    return false;
}
// Appends one item as JoinSavedItems writes it, made of key (such as "vv=",
// of characters that need no quotes) and text, to a QString or a
// TTextAppender.
template <class Out>
void AppendSavedItemTo(Out& out, QStringView key, QStringView text) {
    if (!SavedItemNeedsQuotes(text)) {
        out += key;
        out += text;
        return;
    }
    out += QChar(u'"');
    out += key;
    qsizetype from = 0;
    for (qsizetype quote; (quote = text.indexOf(u'"', from)) >= 0; from = quote + 1) {
        out += text.sliced(from, quote + 1 - from);
        out += QChar(u'"');
    }
    out += text.sliced(from);
    out += QChar(u'"');
}
inline void AppendSavedItem(QString& out, QStringView key, QStringView text) { AppendSavedItemTo(out, key, text); }

// Appends pieces to the end of a text with one compare per piece: the text
// is grown ahead in steps and cut back to what was written when the
// appender goes. Nothing else may change the text meanwhile.
class TTextAppender {
public:
    explicit TTextAppender(QString& out) : m_out(out), m_used(out.size()) { grow(0); }
    ~TTextAppender() { m_out.truncate(m_used); }
    TTextAppender(const TTextAppender&) = delete;
    TTextAppender& operator=(const TTextAppender&) = delete;
    TTextAppender& operator+=(QStringView piece) {
        const qsizetype n = piece.size();
        if (n > m_out.size() - m_used)
            grow(n);
        std::copy_n(piece.data(), n, m_at);
        m_at += n;
        m_used += n;
        return *this;
    }
    TTextAppender& operator+=(QChar c) {
        if (m_used == m_out.size())
            grow(1);
        *m_at++ = c;
        ++m_used;
        return *this;
    }

private:
    void grow(qsizetype need);
    QString& m_out;
    qsizetype m_used;
    QChar* m_at = nullptr;
};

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
QStringList SplitSavedItems(QStringView s);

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
