/*
 * Keeps one list of name and function pairs for the whole program and splits a clicked address
 * into its kind, command name and parameters. Classifying does not consult the list, so a Command
 * link may name something FindHTMLProc answers with null.
 */
#include "shell/html/htmlcommands.h"

#include "foundation/text/textcodec.h"

#include <utility>
#include <vector>

namespace orv {

namespace {

std::vector<std::pair<QString, THTMLProc>>& procs()
{
    // Built on first use, so registering from another file's static initialiser finds a ready
    // list.
    static std::vector<std::pair<QString, THTMLProc>> list;
    return list;
}

} // namespace

void RegisterHTMLProc(const QString& name, THTMLProc proc)
{
    procs().emplace_back(name, proc);
}

void UnregisterHTMLProc(const QString&, THTMLProc proc)
{
    auto& list = procs();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->second == proc) {
            list.erase(it);
            return;
        }
    }
}

THTMLProc FindHTMLProc(const QString& name)
{
    for (const auto& [n, proc] : procs())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return proc;
    return nullptr;
}

void ClearHTMLProcs()
{
    procs().clear();
}

THTMLLink ClassifyHTMLLink(const QString& url)
{
    THTMLLink link;
    // Tested before "cmd:", so a command whose parameters contain "http:" counts as Outside.
    if (url.contains(QLatin1String("mailto")) || url.contains(QLatin1String("http:"))
        || url.contains(QLatin1String("https:")) || url.contains(QLatin1String("ftp:"))) {
        link.kind = THTMLLink::Outside;
        return link;
    }
    if (url.startsWith(QLatin1String("cmd:"))) {
        link.kind = THTMLLink::Command;
        // Characters outside the code page do not survive, as in the pages.
        const QString rest = fromCp1250(toCp1250(url.mid(4)));
        // Only the first "?" splits: "cmd:Show?a?b" gives "Show" and "a?b".
        const qsizetype q = rest.indexOf(u'?');
        link.name = q < 0 ? rest : rest.left(q);
        link.params = q < 0 ? QString() : rest.mid(q + 1);
    }
    return link;
}

} // namespace orv
