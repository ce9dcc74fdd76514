#pragma once
// What the main window's start panel reads and decides without widgets:
// the program's web addresses (settings), the 1% organisation settings of
// the edition's start-panel archive ("KRS.htm", "INFOEx.htm",
// "dodajOPP.txt"), the commands of its links and the list page
// "cmd:tworzspis" makes.
#include "formmodel/rules/oppsettings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orv {

class TApliParams;

// Web pages of the program; each is a setting ("Web…") with a default.
struct TProgramWebPages {
    QString HomePage;      // "WebHomePage"
    QString Forum;         // "WebForum"
    QString Update;        // "WebUpdate"
    QString UpdateHistory; // "WebUpdateHistory"
    QString Download;      // "WebDownload"
    QStringList Banners;   // "WebBanner1" … "WebBanner5"
};
TProgramWebPages LoadProgramWebPages(const TApliParams& params);
// The address with "?v=" and the program's file version appended.
QString WithVersionQuery(const QString& address, const QString& fileVersion);

// "KRS.htm": line 1 the recommended KRS; line 2 "wyłączność" (exclusive)
// or "bezLosowaniaOPP" (no draw); line 3 "blokadaPólOPP" (boxes locked);
// line 4 "dolnyLimitOPP=<amount with a decimal point>".
void ApplyKRSLines(const QStringList& lines, TOPPSettings& settings);
// "INFOEx.htm" name=value lines: "CelSzczegolowy" with every "˙" a line
// break is the specific-purpose note.
void ApplyINFOExLines(const QStringList& lines, TOPPSettings& settings);
// "dodajOPP.txt": one KRS a line, added to the shown organisations.
void ApplyAddedOPPLines(const QStringList& lines, TOPPSettings& settings);

// A link of the start panel's page.
struct TStartPanelLink {
    enum Kind { OPPText, OPPList, MakeOPPList, Other };
    Kind kind = Other;
    QString krs;  // OPPText
    int count = 0; // MakeOPPList: at most this many organisations, 0 all
    QString file;  // MakeOPPList: the page of the archive to fill
};
TStartPanelLink ClassifyStartPanelLink(const QString& url);

// The page with "%spisopp%" replaced by list items of the organisations
// (KRS, name) whose KRS and name are not yet on the page, at most count
// of them (0: all).
QString MakeOPPListPage(const QString& page, const QList<QPair<QString, QString>>& organisations, int count);

} // namespace orv
