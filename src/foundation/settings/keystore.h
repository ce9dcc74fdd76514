#pragma once
// The stores under the parameters store: an interface in the manner of an
// INI file, over either the key store that stands in for the registry (one
// INI file in the XDG config folder whose sections are full key paths such
// as "Software\ORVPI\ZEZNIK2014NG\Params") or a plain INI file.
//
// Nothing reaches the disk before UpdateFile, which throws when the text
// could not be saved. Names and values that an INI line cannot carry as
// they are (a "=" in a name, a line break, a name opening with "[") are
// stored as U+0001 followed by their percent-encoded UTF-8.
#include "foundation/text/textcodec.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

class TIniFile;

class TCustomIniFile {
public:
    virtual ~TCustomIniFile() = default;
    virtual QString ReadString(const QString& section, const QString& ident, const QString& defValue) = 0;
    virtual void WriteString(const QString& section, const QString& ident, const QString& value) = 0;
    // Key names in stored order.
    virtual QStringList ReadSection(const QString& section) = 0;
    // Keys with their values, in stored order.
    virtual QList<QPair<QString, QString>> ReadSectionPairs(const QString& section) = 0;
    // The section with all its subsections ("A\" takes "A\B\" too); a
    // nameless one, the root key itself, only its own values.
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& ident) = 0;
    virtual void UpdateFile() = 0;
    virtual QString FileName() const = 0;
};

class TKeyStoreIniFile : public TCustomIniFile {
public:
    // rootKey empty: a plain INI file, sections named as given. Otherwise
    // the registry stand-in: section S lives under rootKey + "\" + S.
    // toWrite: the file's folder is made when missing; when it cannot be,
    // the store stays unopened (reads give defaults, UpdateFile throws).
    TKeyStoreIniFile(const QString& path, const QString& rootKey, bool toWrite, TextEncoding newFileEncoding,
                     bool newFileBom);
    ~TKeyStoreIniFile() override;

    bool IsOpen() const { return m_ini != nullptr; }

    QString ReadString(const QString& section, const QString& ident, const QString& defValue) override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    QStringList ReadSection(const QString& section) override;
    QList<QPair<QString, QString>> ReadSectionPairs(const QString& section) override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    void UpdateFile() override;
    QString FileName() const override { return m_path; }

    static QString EncodeName(const QString& name);
    static QString EncodeValue(const QString& value);
    static QString Decode(const QString& stored);

private:
    QString keyPath(const QString& section) const;

    QString m_path;
    QString m_rootKey;
    std::unique_ptr<TIniFile> m_ini;
    bool m_written = false;
};

} // namespace orv
