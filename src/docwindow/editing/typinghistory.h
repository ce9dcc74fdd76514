#pragma once
// The typing history: what the user typed into boxes that name a
// dictionary key (the first item of a box's LinkSymbols), kept per key and
// offered again while typing into any box of the same key or key group.
// One store for the whole program, kept in the parameters store as one
// comma text (section "Dict", value "1"), loaded once per run and saved at
// its end.
//
// The store is an INI text; an entry is an ident line "text=". A typed
// text holding "=" or "%", or beginning with "[" or ";", is written with
// those characters as %3D, %25, %5B and %3B, so it comes back as typed.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace orv {

class TApliParams;

class TAutoComplementDict {
public:
    // The key a box's LinkSymbols gives, after the key groups ("imie_ojca"
    // shares "imie1"); empty when the box has no history.
    QString KeyOf(const QString& linkSymbols) const;
    bool KeyLocked(const QString& key) const;
    void SetKeyLocked(const QString& key, bool locked);

    QStringList Entries(const QString& key) const;
    // The entry's index; a text already there is not added twice.
    int Add(const QString& key, const QString& text);
    bool Remove(const QString& key, const QString& text);
    // -1 without a key, 0 when none was recorded.
    int LastUse(const QString& key) const;
    void SetLastUse(const QString& key, int index);

    // The store as INI lines and as the comma text that is saved.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    QString Text() const;
    void SetText(const QString& commaText);
    void Clear() { m_sections.clear(); }

    static QString EncodeEntry(const QString& text);
    static QString DecodeEntry(const QString& ident);

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> lines; // ident, value
    };
    Section* section(const QString& name, bool create);
    const Section* section(const QString& name) const;
    std::vector<Section> m_sections;
};

// The program's store.
TAutoComplementDict& AutoComplementIni();
// Once per run (a second call does nothing until the store was saved).
void LoadAutoComplementDict(const TApliParams& params);
void SaveAutoComplementDict(TApliParams& params);

// Options of the history (the settings page writes them).
struct TAutoComplementOptions {
    bool AutoDict = true;
    bool AutoFill = true;
    bool AutoSave = true;
    int AutoSaveCount = 3;
};
TAutoComplementOptions& AutoComplementOptions();
// "AutoDict", "AutoFill", "AutoSave" and "AutoSaveCount" of the store.
void ReadAutoComplementOptions(const TApliParams& params);

// The entries of `entries` whose beginning matches `typed` without regard
// to case; none for an empty text, and none when more than 30 match and
// fewer than 3 characters were typed. Sorted, as the list shows them.
QStringList MatchHistory(const QStringList& entries, const QString& typed);
// Whether a committed text is remembered by the options.
bool ShouldRemember(const TAutoComplementOptions& o, const QString& text);

} // namespace orv
