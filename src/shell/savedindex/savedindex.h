#pragma once
// The saved-returns index: per data folder and tax year one INI file
// (<application name>.index, code page 1250) that maps taxpayers to the
// data files holding their returns.
//   [podatnicy]            taxpayer key = display name
//   [formul_<key>]         path relative to the folder = file name
//   [param]                ver = 1 after a rebuild
// "=" inside a key or a shown text is stored as "ţ". Every operation reads
// the file, changes it and writes it back at once (atomically).
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace orv {

// Application name ("ZEZNIK2014NG") of a tax year 2007..2014; 0 is 2014.
// Empty for any other year.
QString SavedReturnsAppName(int year);
// The data-file extension of the year, with its dot.
QString SavedReturnsFileExt(int year);

QString IndexFileName(const QString& folder, const QString& appName);

// The whole index in memory: sections in file order, lines in order.
class TSavedReturnsIndex {
public:
    bool Load(const QString& fileName);
    // False (why, in Polish, in *error) when the file could not be written
    // whole; the index on disk then stays as it was.
    bool Save(QString* error = nullptr) const;
    void LoadFromText(const QString& text);
    QString Text() const;
    QString FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    bool SectionExists(const QString& section) const;
    // The lines key=value of a section.
    QStringList ReadSectionValues(const QString& section) const;
    QStringList Sections() const;
    void Clear() { m_sections.clear(); }

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> lines;
    };
    Section* find(const QString& name);
    const Section* find(const QString& name) const;

    QString m_fileName;
    std::vector<Section> m_sections;
};

// "=" to "ţ" for storing, and back for showing.
QString IndexEscape(const QString& s);
QString IndexUnescape(const QString& s);

// Identifier (first comma item) + "_" + surname + "_" + first name, "," and
// "=" made "_"; "__" (nothing known) becomes "?".
QString TaxpayerKey(const QString& identifier, const QString& surname, const QString& firstName);
// "Kowalski Jan 12345678901", capitalised; "- Nieznany podatnik -" for an
// unknown taxpayer.
QString TaxpayerDisplayName(const QString& identifier, const QString& surname, const QString& firstName);
QString Capitalize(const QString& s);

// Adds the entries of one data file; the taxpayer keys written go to keys.
void AddIndexEntries(const QString& folder, TSavedReturnsIndex& index, const QString& fileName, QStringList* keys,
                     const QString& appName);
// Removes the file from every taxpayer of the index (a taxpayer left
// without files goes too).
void RemoveIndexEntries(const QString& folder, TSavedReturnsIndex& index, const QString& fileName);
// After a save: the file's entries replaced, the index written.
bool UpdateIndexEntry(const QString& folder, const QString& fileName, const QString& appName,
                      QString* error = nullptr);
// The file removed from the index of the year and from the disk.
bool DeleteSavedReturn(const QString& folder, const QString& fileName, int year);

// Rebuilds the index from the data files below path. progress is asked
// before each file (the file's name); true stops the rebuild, keeping
// what was read.
void SynchronizeIndex(const QString& mainDir, const QString& path, const QString& appName, bool clear,
                      const std::function<bool(const QString& file)>& progress = {});

// The taxpayer lines shown for a search text: the line's text upper-cased
// without blanks, quotes, commas, full stops, slashes and backquotes must
// hold the upper-cased search text. Answers the indexes of the lines.
QList<int> FilterIndexLines(const QStringList& lines, const QString& search);

} // namespace orv
