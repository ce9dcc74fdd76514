#pragma once
// One parsed INI file in memory (tListaIni) and its sections (tDaneSekcji).
//
// Text model: a line whose first non-blank character is "[" starts a
// section named by the line without its first and last character; other
// non-empty lines belong to the current section (lines before the first
// header form the unnamed leading section); empty lines are dropped. A line
// name=value is a key; a line without "=" is kept as a key named by the
// whole line. Section and key names compare without regard to case. A
// section that occurs again later in a file is ignored with its lines.
//
// Writing puts the sections in order of their upper-case names, each
// followed by an empty line, with CR LF, in the file's own encoding (code
// page 1250, UTF-8 or UTF-16LE with its byte-order mark); a text that code
// page 1250 cannot hold is written as UTF-8 with a mark instead of losing
// characters.
#include "foundation/text/textutils.h"
#include "foundation/text/textcodec.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace orv {

namespace iniflag {
constexpr int Discard = 2;      // drop the present content when opened
constexpr int Opener = 4;       // set by every file opener
constexpr int NoAutoWrite = 8;  // only an explicit flush writes the file
} // namespace iniflag


class tDaneSekcji {
public:
    QStringList lines;            // in file order; a deleted key leaves ""
    QString nazwa;                // the header line, "" for the leading section
    QHash<QString, int> klucze;   // upper-case line name -> line index

    // Appends the line, or replaces the earlier line of the same name in
    // place; returns the line's index.
    int Add(const QString& line);
    int IndexOfKey(const QString& name) const;
};

class tListaIni {
public:
    // fileName empty: a store filled from strings, never written.
    tListaIni(const QString& fileName, const QStringList* strings, int param);

    // (Re)reads the file; first = the first read of this store.
    void Wczytaj(bool first);
    // Writes when changed, a name is given and (unless force) flag 8 is
    // off. False when the text went to the temporary fallback instead.
    bool Zapisz(bool force = false);
    // Re-reads the file when it changed on disk and not in memory.
    void Aktualizuj();

    void LoadFromStrings(const QStringList& strings);
    // The content of a file's bytes (byte-order mark, else code page 1250).
    void LoadFromBytes(const QByteArray& bytes);
    void SaveToStrings(QStringList& strings) const;
    QString Text() const;  // the file's text as Zapisz writes it

    QString ReadString(const QString& sekcja, const QString& klucz, const QString& defValue);
    void WriteString(const QString& sekcja, const QString& klucz, const QString& wartosc);
    void DeleteKey(const QString& sekcja, const QString& klucz);
    void EraseSection(const QString& sekcja);
    void ClearSection(const QString& sekcja);
    void RenameSection(const QString& sekcjaOld, const QString& sekcjaNew);
    void ReadSections(QStringList& strings) const;
    void FindSections(const QString& ident, QStringList& strings) const;
    void ReadSection(const QString& sekcja, QStringList& strings) const;
    void ReadValues(const QString& sekcja, QStringList& strings) const;
    void ReadSectionValues(const QString& sekcja, QStringList& strings) const;
    void WriteSectionValues(const QString& sekcja, const QStringList& strings);
    QString LineSection(const QString& sekcja, int index) const;
    int SectionCount(const QString& sekcja) const;
    void DropSections();

    const QString& fileName() const { return m_fileName; }
    // Encoding of a file that does not exist yet (the registry stand-in
    // writes UTF-8); an existing file keeps the one it was read in.
    void setNewFileEncoding(TextEncoding encoding, bool withBom);

    std::map<QString, std::unique_ptr<tDaneSekcji>> sekcje;  // by upper-case name
    bool bylaZmiana = false;
    int param = 0;
    int ileOtwarc = 0;
    bool noKey = false;
    bool noSection = false;
    bool noFile = false;
    QDateTime dataIni;        // modification time at the last read or save
    QDateTime czasWczytania;  // when it was last read, checked or saved

private:
    tDaneSekcji* section(const QString& sekcja) const;
    tDaneSekcji& sectionForWrite(const QString& sekcja);
    void parse(const QString& text, bool headerAnywhere);

    QString m_fileName;
    TextEncoding m_encoding = TextEncoding::Cp1250;
    bool m_withBom = false;
    bool m_encodingFromFile = false;
};

} // namespace orv
