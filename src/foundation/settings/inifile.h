#pragma once
// TIniFile: a handle on the shared in-memory store of one INI file (see
// inicache.h). Two handles on one file see each other's writes at once; the
// file is written when the last handle goes, or by Flush. Typed keys have
// fixed text forms; a sub-file prefix lets one file hold the sections of
// several logical files ("[STARY]Dane" for the section Dane of Stary).
#include "foundation/settings/inilist.h"
#include "foundation/settings/initext.h"

#include <QStringList>
#include <QVariant>

#include <memory>

namespace orv {

class TIniFile {
public:
    // Opens through the cache with flags param | 4 (8: never write on
    // close, 2: start empty). Throws "Błąd otwarcia pliku: " + name.
    explicit TIniFile(const QString& fileName, int param = iniflag::Opener);
    static std::unique_ptr<TIniFile> CreateEx(const QString& fileName, int param);
    // A store of its own, filled from the lines, never written.
    static std::unique_ptr<TIniFile> CreateStrings(const QStringList& strings, int param = iniflag::Discard);
    // Closes the handle; the last one writes a changed file. A failure is
    // shown to the user (a destructor cannot report it otherwise).
    virtual ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    // Writes now, even with flag 8. False when the text went to the
    // temporary fallback; throws when it could not be saved at all.
    virtual bool Flush();
    void Reload();

    const QString& FileName() const { return m_fileName; }
    QString SubFileName() const;
    void SelectSubFile(const QString& subFileName);
    bool BezWartosci() const { return m_bezWartosci; }
    void SetBezWartosci(bool value) { m_bezWartosci = value; }
    bool NoKey() const { return m_lista->noKey; }
    bool NoSection() const { return m_lista->noSection; }
    bool NoFile() const { return m_lista->noFile; }
    bool SaveChange = false;  // flush after every change
    // Encoding of the file should it not exist yet (see inilist.h).
    void SetNewFileEncoding(TextEncoding encoding, bool withBom) { m_lista->setNewFileEncoding(encoding, withBom); }

    QString ReadString(const QString& section, const QString& ident, const QString& defValue = QString());
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void DeleteKey(const QString& section, const QString& ident);
    void EraseSection(const QString& section);
    void ClearSection(const QString& section);
    void RenameSection(const QString& sectionOld, const QString& sectionNew);
    bool SectionExists(const QString& section);
    void ReadSection(const QString& section, QStringList& strings) const;
    void ReadValues(const QString& section, QStringList& strings) const;
    void ReadSectionValues(const QString& section, QStringList& strings) const;
    void WriteSectionValues(const QString& section, const QStringList& strings);
    QString LineSection(const QString& section, int index) const;
    int SectionCount(const QString& section) const;
    void ReadSections(QStringList& strings) const;
    void FindSections(const QString& ident, QStringList& strings) const;
    void CopySection(const QString& section, TIniFile* iniFileFrom = nullptr,
                     const QString& sectionFrom = QString());
    void Clear();
    void GetStringList(QStringList& strings) const;
    void LoadFromStrings(const QStringList& strings);
    void SaveToStrings(QStringList& strings) const;

    int ReadInteger(const QString& section, const QString& ident, int defValue);
    void WriteInteger(const QString& section, const QString& ident, int value);
    bool ReadBool(const QString& section, const QString& ident, bool defValue);
    void WriteBool(const QString& section, const QString& ident, bool value);
    double ReadFloat(const QString& section, const QString& ident, double defValue);
    // dec >= 0: fixed with dec decimals; dec < 0: the 23-character
    // scientific form (" 3.14159000000000E+0000").
    void WriteFloat(const QString& section, const QString& ident, double value, int dec = -1);

    // Values in their text forms, each followed by a TAB, at most 255
    // characters in all.
    void WriteRecord(const QString& section, const QString& ident, const QVariantList& values);
    // values must have as many entries as kinds ("Niezgodna ilość
    // parametrów" otherwise); an empty or missing value sets nothing.
    void ReadRecord(const QString& section, const QString& ident, const QList<RecordKind>& kinds,
                    QVariantList& values);

    void LoadSubFile(TIniFile& iniFile, const QString& subName);
    void SaveSubFile(TIniFile& iniFile, const QString& subName);

private:
    TIniFile() = default;
    QString sec(const QString& section) const { return m_subFile + section; }
    void changed();

    QString m_fileName;
    tListaIni* m_lista = nullptr;
    std::unique_ptr<tListaIni> m_own;  // the store of CreateStrings
    QString m_subFile;
    bool m_bezWartosci = false;
};

} // namespace orv
