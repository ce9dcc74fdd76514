/*
 * Finds and opens the help and history files that stand beside the program, and looks up help
 * numbers by name. The help file's name is shared state: the first OpenHelpFile sets it, later
 * calls reuse it, and ResetChosenHelpFile lets the next call choose again. History file names are
 * worked out afresh on each call.
 */
#include "shell/html/helpfile.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

// Held in a function-local static, so the string is created at first use; the reference lets
// callers change it in place.
QString& chosen()
{
    static QString name;
    return name;
}

QString programBase()
{
    const QFileInfo exe(ProgramFilePath());
    // Only the last suffix goes: "dir/prog.exe" gives "dir/prog", and "dir/a.b.exe" gives
    // "dir/a.b".
    return exe.dir().filePath(exe.completeBaseName());
}

struct Number {
    const char* name;
    int number;
};

const Number kPrintItems[] = {{"M_PRINT", 1004},  {"M_PRINTERSELECT", 1037}, {"M_ADJUST", 1027}, {"M_SCALE", 1038},
                              {"M_ARRANGE", 1029}, {"M_PAGEPOS", 1035},       {"M_ROTATE", 1034}};
const Number kMainItems[] = {
    {"MENU_NEW", 1000},          {"MENU_OPEN", 1001},         {"MENU_ADD", 1002},          {"MENU_SAVE", 1003},
    {"MENU_SAVEAS", 1003},       {"MENU_PRINT", 1004},        {"MENU_EXPORT", 1008},       {"MENU_EXPORTPDF", 1009},
    {"MENU_EXPORTEMF", 1010},    {"MENU_EXPORTCLIPBOARD", 1011}, {"MENU_IMPORT", 1044},    {"MENU_IMPFORMULORV", 1013},
    {"M_IMPORTZEZNIKKT", 1046},  {"M_IMPORTTRAMEL", 1047},    {"MENU_APLIPARAMS", 1014},   {"MENU_GOTOFIELD", 1006},
    {"MENU_STOPEDIT", 1015},     {"MENU_SETNOCALC", 1016},    {"MENU_OPENADDER", 1017},    {"MENU_CALCDOC", 1007},
    {"MENU_CALENDAR", 1018},     {"MENU_SCRIPTEDIT", 1039},   {"M_INFOERR", 1007},         {"M_HIDDENERR", 1007},
    {"M_SCALE", 1019},           {"M_GOTOPAGE", 1040},        {"MENU_IMPORTCLIPBOARD", 1012},
};
const Number kWindows[] = {{"Tform_New2014", 1000},     {"TForm_PITWindow", 1000},    {"TForm_SelectPages", 1020},
                           {"TForm_AdderGrid", 1017},   {"TForm_ExportEMF", 1010},    {"TForm_ExportPDF", 1009},
                           {"TForm_Import2013KT", 1046}, {"TForm_ImportTRAMEL", 1047}, {"TForm_Import2013", 1013}};

} // namespace

QString ChosenHelpFile()
{
    return chosen();
}

void ResetChosenHelpFile()
{
    chosen().clear();
}

bool OpenHelpFile(bool useChm, bool quiet)
{
    // The name is stored before the file is looked for, so it stays chosen even when the file is
    // absent. Once it is set, useChm has no effect.
    if (chosen().isEmpty())
        chosen() = programBase() + (useChm ? QStringLiteral(".chm") : QStringLiteral(".hlp"));
    const QString file = chosen();
    if (!QFileInfo(file).isFile()) {
        if (!quiet)
            AppMessageBox(QStringLiteral("Nie odnalazłem pliku \"%1\", który zawiera tekst pomocy !").arg(file),
                          QStringLiteral("Uwaga !"), mb::Ok | mb::IconError);
        return false;
    }
    return ShellOpen(file);
}

QString UpdateHistoryFile(const QString& kind)
{
    // With the base "dir/prog" and the kind "HTA" this gives "dir/proghist.hta".
    const QString file = programBase() + QStringLiteral("hist.") + kind.toLower();
    return QFileInfo(file).isFile() ? file : QString();
}

QString UpdateHistoryFileStamp(const QString& kind)
{
    const QString file = UpdateHistoryFile(kind);
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    // Whole seconds since 1970 and the size in bytes, so a change to either gives a different
    // stamp.
    return QString::number(info.lastModified().toSecsSinceEpoch()) + u'_' + QString::number(info.size());
}

int MenuHelpContext(const QString& itemName, int def)
{
    const QString name = itemName.toUpper();
    int number = def;
    // The print table first, then the main one: a name in both takes the main number.
    for (const Number& n : kPrintItems)
        if (name == QLatin1String(n.name))
            number = n.number;
    // Runs after the print table and overwrites its result: "m_scale" first becomes 1038, then
    // 1019. Swapping the loops would change that number.
    for (const Number& n : kMainItems)
        if (name == QLatin1String(n.name))
            number = n.number;
    return number;
}

int WindowHelpContext(const QString& className)
{
    // Unlike menu names, class names must match in case.
    for (const Number& n : kWindows)
        if (className == QLatin1String(n.name))
            return n.number;
    return 0;
}

} // namespace orv
