#pragma once
// tHTAFile: one HTA archive, the container of the help texts, information
// pages and schemas. Layout: "HTA01", the entries' bytes one after another,
// then the directory of NAME=OFFSET,LENGTH lines (code page 1250, CR LF)
// and its length as six decimal digits at the very end. An archive may sit
// in the first block of an F3I container.
//
// Outside input: every offset and length of the directory is checked
// against the archive's size before a byte is read.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace orv {

class tHTAFile {
public:
    // Raise orv::Exception with "Wystapił błąd odczytu tekstu pomocy." on a
    // damaged archive (the archive is then empty).
    void LoadFromStream(QIODevice* stream);
    void LoadFromBytes(const QByteArray& bytes);
    // A missing file raises "Nie odnaleziono danych %s." and leaves the
    // archive as it was.
    void LoadFromFile(const QString& fileName);

    // Appends the entry's content to out (UTF-8 entries converted to code
    // page 1250, without their mark). Raises "Nie odnaleziono danych %s."
    // for a missing entry. Nothing when the name is empty or nothing was
    // loaded.
    void CopyToStream(QByteArray& out, const QString& fileName) const;
    // The entry's bytes, or empty when it is not there (no message).
    QByteArray Entry(const QString& fileName) const;
    bool Contains(const QString& fileName) const;

    // A new entry readable through CopyToStream; nothing when the name is
    // already listed.
    void AddFromStream(const QByteArray& data, const QString& fileName);
    void Clear();

    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    bool IsLoaded() const { return FLoaded; }
    // The directory lines, NAME=OFFSET,LENGTH.
    const QStringList& HTAList() const { return FList; }

    // The normalised form of a requested name: "/" to "\", "%20" to a
    // blank, upper case.
    static QString NormalizeName(const QString& name);

private:
    // The directory value of the entry, trying the variants of a link name.
    std::optional<QString> findValue(const QString& requested, QString* shownName) const;
    void unwrap(const QByteArray& bytes);

    QString FFileName;
    QByteArray FStream;
    QStringList FList;
    QHash<QString, int> FIndex; // upper-cased name -> first directory line
    bool FLoaded = false;
};

// The first block of an F3I container (the bytes as they are when they are
// no container); none when the container cannot be read.
std::optional<QByteArray> UnwrapF3IBlock(const QByteArray& bytes);

// The text of an HTA entry in code page 1250 as a string.
QString HTAEntryText(const QByteArray& bytes);

} // namespace orv
