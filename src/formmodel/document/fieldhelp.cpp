/*
 * Finds and shows the help page of a box, trying page names from the most exact to the most
 * general. ShowFieldHelp builds the names, THelpIndex swaps those of the archive through an index
 * read at the first request, and the host shows the page; the first success ends the search.
 */
#include "formmodel/document/fieldhelp.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/boxes/formulfield.h"

#include <QFileInfo>

namespace orv {

QString HelpArchiveName(const QString& programFileName) {
    const QFileInfo fi(programFileName);
    // completeBaseName cuts only the last suffix: "my.prog.exe" gives "HELPmy.prog.HTA".
    return QStringLiteral("HELP") + fi.completeBaseName() + QStringLiteral(".HTA");
}

void THelpIndex::LoadHelpIndex(IHelpHost& host) {
    if (m_loaded)
        return;
    // Set before the read, so an archive that fails is not read again for each page name.
    m_loaded = true;
    try {
        m_lines = host.ReadHelpIndex(m_archive);
    } catch (...) {
        m_lines.clear(); // a damaged archive leaves the index empty
    }
}

QString THelpIndex::HelpPageName(IHelpHost& host, const QString& name) {
    LoadHelpIndex(host);
    // The equals sign belongs to the prefix, so "A" does not match a line for "AB"; the first
    // match wins.
    const QString prefix = name + u'=';
    for (const QString& line : std::as_const(m_lines))
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return name;
}

namespace {
bool tryShow(IHelpHost& host, const QString& file, const QString& page, const QString& bookmark) {
    try {
        return host.ShowHelpTopic(file, page, bookmark);
    } catch (...) {
        return false;
    }
}
} // namespace

bool ShowFieldHelp(IHelpHost& host, THelpIndex& index, const TFormulField* field) {
    if (!field || !field->FormulData())
        return false;
    const TFormulData* doc = field->FormulData();
    const QString& archive = index.ArchiveName();
    // The form's symbol is mapped first, and the names built from it are mapped once more.
    const QString p = index.HelpPageName(host, doc->ProjectSymbol);
    const QString link = field->HelpLink();
    if (tryShow(host, archive, index.HelpPageName(host, p + u'_' + link + QStringLiteral(".htm")), QString()))
        return true;
    if (tryShow(host, archive, index.HelpPageName(host, p + u'_' + field->Symbol() + QStringLiteral(".htm")),
                QString()))
        return true;
    const QString formPage = index.HelpPageName(host, p + QStringLiteral(".htm"));
    if (tryShow(host, archive, formPage, link))
        return true;
    if (tryShow(host, archive, formPage, field->Symbol() + u'_' + field->SubSymbol()))
        return true;
    if (!link.isEmpty() && !doc->HelpFileName.isEmpty())
        return tryShow(host, doc->HelpFileName, doc->HelpIndexFileName, link);
    return false;
}

} // namespace orv
