#pragma once
// How the help window reads its links: the link table that redirects old
// link names ("old=new" lines of "LinkTable.htm" in the text archive) and
// the split of a link into another archive, its page and its anchor.
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

class TLinkTable {
public:
    void SetLines(const QStringList& lines);
    // The table's value for the link, or the link itself.
    QString TranslateLink(const QString& url) const;
    bool IsEmpty() const { return m_links.isEmpty(); }

private:
    QHash<QString, QString> m_links;
};

// The program's table, loaded on first use from "TEKSTY.HTA" in the current
// folder, else from the embedded archive; empty when neither has it.
const TLinkTable& HelpLinkTable();

struct TArchiveLink {
    QString archive;
    QString page;
    QString anchor;
};
// "name.hta/page#anchor" or "name.hta\page": the archive part is cut at the
// first "/", else the first "\"; nothing when it does not name an archive.
std::optional<TArchiveLink> SplitArchiveLink(const QString& url);

} // namespace orv
