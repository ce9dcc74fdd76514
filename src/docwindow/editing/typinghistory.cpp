/*
 * Keeps the texts typed earlier, grouped by key, and finds those that match new typing. KeyOf
 * turns a box's link symbols into a key, Add and Entries write and read the section of that name,
 * and MatchHistory filters the result. The last used indexes and the key locks are sections of the
 * same store. Loading and saving turn the whole store into one comma text through Lines and
 * SetLines, so entries are encoded on the way in and decoded on the way out.
 */
#include "docwindow/editing/typinghistory.h"

#include "foundation/settings/apliparams.h"
#include "foundation/text/textutils.h"

#include <algorithm>

namespace orv {

namespace {

// These two names are sections beside the history keys, so they must not be used as keys
// themselves.
const QString kLastUse = QStringLiteral("_LastUse");
const QString kKeyLock = QStringLiteral("KeyLock");

// Related boxes share one history; the first matching row wins.
const char* const kKeyGroups[] = {
    "imie=imie1",
    "imie2=imie1",
    "imie_ojca=imie1",
    "imie_matki=imie1",
    "osobaRepr_imie=imie1",
    "osobaRepr_nazwisko=nazwisko",
    "imieRepr=imie1",
    "telRepr=tel",
    "telRepr=telefon",
    "nazwRepr=nazwisko",
    "nazwisko_rodowe=nazwisko",
    "nazwisko_rodowe_matki=nazwisko",
    "miejsce_ur=miejsc",
    "miejsc_ur=miejsc",
    "poczta=miejsc",
    "kod_pocztowy=kod_p",
    "miejscowosc=miejsc",
    "nazwa_pelna=nazwa",
    "urzad_nazwa=urzadSkarb",
    "wojewodztwo=woj",
    "osobaRepr_imie_nazwisko=imie_i_naz",
};

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Quotes an item that is empty or holds a blank, comma, quote or control character, and doubles
// the quotes inside: a "b" becomes "a ""b""". The empty lines that end sections are therefore
// written as a pair of quotes.
QString commaItem(const QString& s) {
    bool quote = s.isEmpty();
    for (QChar c : s)
        if (c == u' ' || c == u',' || c == u'"' || c < u' ')
            quote = true;
    if (!quote)
        return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

// "a=5%" becomes "a%3D5%25". The percent sign itself has to be encoded, or a typed "%3D" would
// come back as "=". "[" and ";" matter only as the first character of a line, so elsewhere they
// stay.
QString TAutoComplementDict::EncodeEntry(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'=')
            out += QStringLiteral("%3D");
        else if (i == 0 && c == u'[')
            out += QStringLiteral("%5B");
        else if (i == 0 && c == u';')
            out += QStringLiteral("%3B");
        else
            out += c;
    }
    return out;
}

QString TAutoComplementDict::DecodeEntry(const QString& ident) {
    QString out;
    out.reserve(ident.size());
    for (qsizetype i = 0; i < ident.size(); ++i) {
        // Needs two characters after the percent sign, so a trailing one, as in "50%", is copied
        // as it is. Codes that EncodeEntry does not write, such as "%41", are also left alone.
        if (ident[i] == u'%' && i + 2 < ident.size()) {
            const QString code = ident.mid(i + 1, 2).toUpper();
            const QChar c = code == u"25"   ? QChar(u'%')
                            : code == u"3D" ? QChar(u'=')
                            : code == u"5B" ? QChar(u'[')
                            : code == u"3B" ? QChar(u';')
                                            : QChar();
            if (!c.isNull()) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += ident[i];
    }
    return out;
}

// The pointer aims into m_sections and holds only until another section is added, which may move
// the vector's contents.
TAutoComplementDict::Section* TAutoComplementDict::section(const QString& name, bool create) {
    for (Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    if (!create)
        return nullptr;
    m_sections.push_back({name, {}});
    return &m_sections.back();
}

const TAutoComplementDict::Section* TAutoComplementDict::section(const QString& name) const {
    for (const Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

// The first line with this name decides, and only the value "1" locks; a key without a line is
// unlocked.
bool TAutoComplementDict::KeyLocked(const QString& key) const {
    if (const Section* s = section(kKeyLock))
        for (const auto& l : s->lines)
            if (sameName(l.first, key))
                return l.second.trimmed() == u"1";
    return false;
}

void TAutoComplementDict::SetKeyLocked(const QString& key, bool locked) {
    Section* s = section(kKeyLock, true);
    for (auto& l : s->lines)
        if (sameName(l.first, key)) {
            l.second = locked ? QStringLiteral("1") : QStringLiteral("0");
            return;
        }
    s->lines.push_back({key, locked ? QStringLiteral("1") : QStringLiteral("0")});
}

// Uses the first item only: "imie_ojca,x" gives "imie_ojca", which its group row turns into
// "imie1". The lock is looked up under the box's own name, before the group is applied. A key in
// no group is returned as written.
QString TAutoComplementDict::KeyOf(const QString& linkSymbols) const {
    const QString key = linkSymbols.section(u',', 0, 0).trimmed();
    if (key.isEmpty() || sameName(key, QStringLiteral("data_wypeln")) || key == u"-" || KeyLocked(key))
        return {};
    for (const char* row : kKeyGroups) {
        const QString r = QString::fromLatin1(row);
        if (sameName(NameOfPair(r), key))
            return ValueOfPair(r);
    }
    return key;
}

QStringList TAutoComplementDict::Entries(const QString& key) const {
    QStringList out;
    if (key.isEmpty())
        return out;
    if (const Section* s = section(key))
        for (const auto& l : s->lines)
            out << DecodeEntry(l.first);
    return out;
}

// Encoded texts are compared with regard to case, so "Jan" and "jan" are two entries. New ones go
// to the end, which leaves earlier indexes valid.
int TAutoComplementDict::Add(const QString& key, const QString& text) {
    if (key.isEmpty())
        return -1;
    Section* s = section(key, true);
    const QString ident = EncodeEntry(text);
    for (size_t i = 0; i < s->lines.size(); ++i)
        if (s->lines[i].first == ident)
            return int(i);
    s->lines.push_back({ident, QString()});
    return int(s->lines.size()) - 1;
}

// The entries after the removed one move down by one index.
bool TAutoComplementDict::Remove(const QString& key, const QString& text) {
    Section* s = section(key, false);
    if (!s)
        return false;
    const QString ident = EncodeEntry(text);
    const auto it = std::find_if(s->lines.begin(), s->lines.end(), [&](const auto& l) { return l.first == ident; });
    if (it == s->lines.end())
        return false;
    s->lines.erase(it);
    return true;
}

int TAutoComplementDict::LastUse(const QString& key) const {
    if (key.isEmpty())
        return -1;
    if (const Section* s = section(kLastUse))
        for (const auto& l : s->lines)
            if (sameName(l.first, key)) {
                bool ok = false;
                const int n = l.second.trimmed().toInt(&ok);
                // A recorded value that is not a whole number counts as 0, the same as no record.
                return ok ? n : 0;
            }
    return 0;
}

void TAutoComplementDict::SetLastUse(const QString& key, int index) {
    // Ignoring negative indexes lets the -1 that Add returns without a key be passed on
    // harmlessly.
    if (key.isEmpty() || index < 0)
        return;
    Section* s = section(kLastUse, true);
    for (auto& l : s->lines)
        if (sameName(l.first, key)) {
            l.second = QString::number(index);
            return;
        }
    s->lines.push_back({key, QString::number(index)});
}

QStringList TAutoComplementDict::Lines() const {
    QStringList out;
    for (const Section& s : m_sections) {
        out << u'[' + s.name + u']';
        for (const auto& l : s.lines)
            out << l.first + u'=' + l.second;
        out << QString();
    }
    return out;
}

// Replaces the whole store. Lines before the first header are dropped, and headers that differ
// only in case are merged into one section.
void TAutoComplementDict::SetLines(const QStringList& lines) {
    m_sections.clear();
    Section* cur = nullptr;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // Tested before the line is split; an encoded entry cannot be taken for a header, because
        // its leading "[" was written as %5B.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            cur = section(line.mid(1, line.size() - 2), true);
            continue;
        }
        if (!cur)
            continue;
        // The first "=" is the separator, since an encoded text holds none itself. A line without
        // one becomes an entry with an empty value.
        const qsizetype eq = line.indexOf(u'=');
        cur->lines.push_back(eq < 0 ? std::pair{line, QString()} : std::pair{line.left(eq), line.mid(eq + 1)});
    }
}

QString TAutoComplementDict::Text() const {
    QStringList items;
    for (const QString& l : Lines())
        items << commaItem(l);
    return items.join(u',');
}

void TAutoComplementDict::SetText(const QString& commaText) { SetLines(SplitCommaText(commaText)); }

TAutoComplementDict& AutoComplementIni() {
    static TAutoComplementDict dict;
    return dict;
}

namespace {
bool g_loaded = false;
const QString kDictSection = QStringLiteral("Dict");
const QString kDictValue = QStringLiteral("1");
} // namespace

void LoadAutoComplementDict(const TApliParams& params) {
    if (g_loaded)
        return;
    // Set before reading, so later calls leave the entries added during the run in place instead
    // of replacing them with the stored text.
    g_loaded = true;
    AutoComplementIni().SetText(params.GetValues(kDictSection, kDictValue).toString());
}

void SaveAutoComplementDict(TApliParams& params) {
    params.SetValuesEx(kDictSection, kDictValue, st_CurrentUser, AutoComplementIni().Text());
    // Lets the next load read the store again.
    g_loaded = false;
}

TAutoComplementOptions& AutoComplementOptions() {
    static TAutoComplementOptions o;
    return o;
}

void ReadAutoComplementOptions(const TApliParams& params) {
    TAutoComplementOptions& o = AutoComplementOptions();
    // A missing or empty parameter takes the default; without the test for empty text, toBool
    // would turn the option off.
    auto flag = [&](const char* name, bool def) {
        const QVariant v = params.GetParam(QString::fromLatin1(name));
        return v.isValid() && !v.toString().isEmpty() ? v.toBool() : def;
    };
    o.AutoDict = flag("AutoDict", true);
    o.AutoFill = flag("AutoFill", true);
    o.AutoSave = flag("AutoSave", true);
    const QVariant n = params.GetParam(QStringLiteral("AutoSaveCount"));
    bool ok = false;
    const int count = n.toString().trimmed().toInt(&ok);
    o.AutoSaveCount = ok ? count : 3;
}

QStringList MatchHistory(const QStringList& entries, const QString& typed) {
    QStringList out;
    if (typed.isEmpty())
        return out;
    const QString prefix = typed.toUpper();
    for (const QString& e : entries)
        if (e.left(prefix.size()).toUpper() == prefix)
            out << e;
    // With 31 matches, "ko" gives no list while "kow" gives all 31; exactly 30 are listed for
    // either.
    if (out.size() > 30 && typed.size() < 3)
        return {};
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

// The text must be longer than the count: with 3, "Jan" is not remembered and "Anna" is.
bool ShouldRemember(const TAutoComplementOptions& o, const QString& text) {
    return o.AutoDict && o.AutoSave && text.size() > o.AutoSaveCount;
}

} // namespace orv
