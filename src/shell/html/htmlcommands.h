#pragma once
// The program-wide list of named commands that "cmd:NAME?PARAMS" links of
// the program's own pages call. A name may be registered more than once;
// the first match wins. User-interface thread only.
#include <QString>

class QObject;

namespace orv {

// sender: the view whose link was clicked.
using THTMLProc = void (*)(QObject* sender, const QString& params);

void RegisterHTMLProc(const QString& name, THTMLProc proc);
// Removes the first entry registered with proc (the name takes no part).
void UnregisterHTMLProc(const QString& name, THTMLProc proc);
// The procedure of the first entry of that name, letter case aside.
THTMLProc FindHTMLProc(const QString& name);
void ClearHTMLProcs();

// What a click on a link asks for.
struct THTMLLink {
    enum Kind { Outside, Command, Other };
    Kind kind = Other;
    QString name;   // Command: the command's name
    QString params; // Command: the text after the first "?"
};
// "mailto", "http:", "https:" or "ftp:" anywhere: an outside address;
// "cmd:" at the start: a command, passed through code page 1250 on the way.
THTMLLink ClassifyHTMLLink(const QString& url);

} // namespace orv
