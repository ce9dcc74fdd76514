#pragma once
// Small text routines shared by the whole program: name=value pairs,
// padding, stripping, upper case, web-address anchors, line wrapping and
// the reading hint of a date pattern. None of them raises.
#include <QString>
#include <QStringList>

namespace orv {

// Orders names without regard to case, for maps keyed by name.
struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// The part before the first "=" (the whole text without one) and the part
// after it (empty without one).
QString NameOfPair(const QString& s);
QString ValueOfPair(const QString& s);
// Items of a comma text: "," and blanks separate, quoted items keep
// theirs ("" is one quote), a NUL ends the text.
QStringList SplitCommaText(const QString& text);
// Lines of a text broken at LF, a CR before it dropped; a final line end
// adds no empty line.
QStringList SplitTextLines(const QString& text);

// s preceded by c until it has len characters; longer texts unchanged.
QString PadLeftChar(QChar c, const QString& s, int len);
QString PadLeftZeros(const QString& s, int len);
QString PadLeftWide(const QString& s, int len);

// Null-terminated texts; a null pointer gives an empty text. 8-bit texts
// are in code page 1250.
QString PWideToStr(const char16_t* s);
QString PAnsiToStr(const char* s);

// Removes every blank and non-breaking space.
QString StripBlanks(const QString& s);
QString RemoveChar(const QString& s, QChar c);
// s longer than limit becomes its first limit - length(suffix) characters
// followed by suffix.
QString ShortenText(const QString& s, int limit, const QString& suffix);
// Removes every occurrence of each listed text, case-insensitive, in list
// order.
QString RemoveTexts(const QString& s, const QStringList& texts);
// Trims leading and trailing characters below "1": controls, blanks,
// punctuation and "0"; "0,00" becomes empty.
QString TrimLowChars(const QString& s);

// Upper case by full Unicode case mapping ("ß" becomes "SS").
QString WideUpperCaseFull(const QString& s);
// Upper case by the rules of code page 1250: only letters whose upper case
// also exists there change ("ß" and "µ" stay); other characters unchanged.
QString WideAnsiUpperCase(const QString& s);

// "page.htm#part?x=1": "page.htm" and "part". Without "#" the whole text and
// an empty anchor.
QString UrlWithoutAnchor(const QString& s);
QString UrlAnchor(const QString& s);

// Breaks s into n lines of about equal length by turning blanks into CR LF.
QString WrapToLines(const QString& s, int n);
// Polish reading hint of a date pattern: "dd.mm.yyyy" with "." gives
// "dzień.miesiąc.rok".
QString DateFormatHint(const QString& format, const QString& sep);

// A character XML cannot carry: a control character other than tab, line
// feed and carriage return, an unpaired surrogate, U+FFFE or U+FFFF.
bool IsXmlForbiddenChar(char32_t c);
// The first such character of a text as "U+0002", empty when there is none.
QString FirstXmlForbiddenChar(const QString& text);
// The text without such characters.
QString WithoutXmlForbiddenChars(const QString& text);

} // namespace orv
