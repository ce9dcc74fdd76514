#pragma once
// Help of a box: the help index of the program's help archive and the
// order in which the help pages of a box are tried. Reading archives and
// showing the help window belong to the user interface, reached through
// IHelpHost.
#include <QString>
#include <QStringList>

namespace orv {

class TFormulField;

class IHelpHost {
public:
    virtual ~IHelpHost() = default;
    // Lines of the entry "helpindex.txt" of the archive (the file, else the
    // embedded resource of that name); empty when there is neither.
    virtual QStringList ReadHelpIndex(const QString& archiveName) = 0;
    // Shows page (at bookmark) of the archive or file; false when nothing
    // was shown. Failures may also raise; they count as "not shown".
    virtual bool ShowHelpTopic(const QString& fileName, const QString& page, const QString& bookmark) = 0;
};

// "HELP" and the program file's name with its extension made ".HTA".
QString HelpArchiveName(const QString& programFileName);

// Lines "<page>=<page to use instead>", loaded at the first request.
class THelpIndex {
public:
    explicit THelpIndex(QString archiveName) : m_archive(std::move(archiveName)) {}
    const QString& ArchiveName() const { return m_archive; }
    void LoadHelpIndex(IHelpHost& host);
    // The page to use for name, or name itself.
    QString HelpPageName(IHelpHost& host, const QString& name);

private:
    QString m_archive;
    QStringList m_lines;
    bool m_loaded = false;
};

// Tries the box's pages in turn; true when one was shown.
bool ShowFieldHelp(IHelpHost& host, THelpIndex& index, const TFormulField* field);

} // namespace orv
