/*
 * Maps windows, their parts and menu items to help numbers, and those numbers to pages of the help
 * archive. WindowHelpContexts and MenuItemHelpContext hand numbers out; HelpTopicOfContext later
 * turns one back into archive, page and bookmark. The three share no data, only the numbers, so a
 * number added to one of the first two needs a row in the last, or it opens no page. The functions
 * change nothing outside themselves and can be called in any order.
 */
#include "shell/help/helpcontexts.h"

#include <QHash>

namespace orv {

// Class names are compared exactly, with case. The records store bare char pointers; here they
// point at string literals, which live as long as the program. A name built at run time would
// dangle.
TWindowHelpContexts WindowHelpContexts(const QString& className)
{
    TWindowHelpContexts c;
    if (className == QLatin1String("Tform_New2014")) {
        c.window = 1000;
        c.parts = {{"p_KT", 1043}};
    } else if (className == QLatin1String("TForm_PITWindow")) {
        // The window and its "btn_New" part share 1000, so both open the same start page.
        c.window = 1000;
        c.parts = {{"btn_New", 1000},  {"btn_Open", 1001}, {"btn_Add", 1002},  {"btn_Save", 1003},
                   {"btn_Print", 1004}, {"l_Pages", 1005},  {"l_Fields", 1006}, {"l_Scale", 1019},
                   {"ErrPanel", 1007},  {"FormulWindow1", 1039}};
        // The only window class that asks for the menu numbers as well.
        c.menu = true;
    } else if (className == QLatin1String("TForm_SelectPages")) {
        c.window = 1020;
    } else if (className == QLatin1String("TForm_ApliParams")) {
        // The settings window has no number of its own (window stays 0). Its pages are matched by
        // class, while the two check boxes below are matched by name and share 1041.
        c.partClasses = {{"TFrame_DictParams", 1022},   {"TFrame_FoldersParams", 1023},
                         {"TFrame_GraphParams", 1024},  {"TFrame_ScaleParams", 1025},
                         {"TFrame_UniversalParams", 1026}, {"TFrame_DocParams", 1042}};
        c.parts = {{"c_UpperCaseDef", 1041}, {"c_UpperCaseDoc", 1041}};
    } else if (className == QLatin1String("TForm_FormulPrint")) {
        // Also leaves window at 0: only the tool buttons carry numbers. "tb_Pages" uses 1020, the
        // number of TForm_SelectPages, so both lead to the same bookmark.
        c.parts = {{"tb_Adjust", 1027}, {"tb_Apply", 1028},     {"tb_Arrange", 1029}, {"tb_Corrects", 1030},
                   {"tb_Layers", 1031}, {"tb_minmax", 1032},    {"tb_Page", 1033},    {"tb_PageAngle", 1034},
                   {"tb_PagePos", 1035}, {"tb_Pages", 1020},    {"tb_Print", 1037},   {"tb_Scale", 1038}};
    } else if (className == QLatin1String("TForm_AdderGrid")) {
        c.window = 1017;
    } else if (className == QLatin1String("TForm_ExportEMF")) {
        c.window = 1010;
    } else if (className == QLatin1String("TForm_ExportPDF")) {
        c.window = 1009;
    } else if (className == QLatin1String("TForm_Import2013KT")) {
        c.window = 1046;
    } else if (className == QLatin1String("TForm_ImportTRAMEL")) {
        c.window = 1047;
    } else if (className == QLatin1String("TForm_Import2013")) {
        c.window = 1013;
    }
    return c;
}

int MenuItemHelpContext(const QString& itemName, int current)
{
    // Both tables are built once, on the first call. Their keys must be in upper case, because the
    // looked-up name is upper-cased first.
    static const QHash<QString, int> print{{QStringLiteral("M_PRINT"), 1004},  {QStringLiteral("M_PRINTERSELECT"), 1037},
                                           {QStringLiteral("M_ADJUST"), 1027}, {QStringLiteral("M_SCALE"), 1038},
                                           {QStringLiteral("M_ARRANGE"), 1029}, {QStringLiteral("M_PAGEPOS"), 1035},
                                           {QStringLiteral("M_ROTATE"), 1034}};
    // Several items may share a number: "MENU_SAVE" and "MENU_SAVEAS" both give 1003.
    static const QHash<QString, int> main{
        {QStringLiteral("MENU_NEW"), 1000},        {QStringLiteral("MENU_OPEN"), 1001},
        {QStringLiteral("MENU_ADD"), 1002},        {QStringLiteral("MENU_SAVE"), 1003},
        {QStringLiteral("MENU_SAVEAS"), 1003},     {QStringLiteral("MENU_PRINT"), 1004},
        {QStringLiteral("MENU_EXPORT"), 1008},     {QStringLiteral("MENU_EXPORTPDF"), 1009},
        {QStringLiteral("MENU_EXPORTEMF"), 1010},  {QStringLiteral("MENU_EXPORTCLIPBOARD"), 1011},
        {QStringLiteral("MENU_IMPORT"), 1044},     {QStringLiteral("MENU_IMPFORMULORV"), 1013},
        {QStringLiteral("M_IMPORTZEZNIKKT"), 1046}, {QStringLiteral("M_IMPORTTRAMEL"), 1047},
        {QStringLiteral("MENU_APLIPARAMS"), 1014}, {QStringLiteral("MENU_GOTOFIELD"), 1006},
        {QStringLiteral("MENU_STOPEDIT"), 1015},   {QStringLiteral("MENU_SETNOCALC"), 1016},
        {QStringLiteral("MENU_OPENADDER"), 1017},  {QStringLiteral("MENU_CALCDOC"), 1007},
        {QStringLiteral("MENU_CALENDAR"), 1018},   {QStringLiteral("MENU_SCRIPTEDIT"), 1039},
        {QStringLiteral("M_INFOERR"), 1007},       {QStringLiteral("M_HIDDENERR"), 1007},
        {QStringLiteral("M_SCALE"), 1019},         {QStringLiteral("M_GOTOPAGE"), 1040},
        {QStringLiteral("MENU_IMPORTCLIPBOARD"), 1012}};
    const QString key = itemName.toUpper();
    // The main table is asked first, which matters for "M_SCALE", present in both: it gives 1019
    // here, not the 1038 of the print table.
    if (const auto it = main.constFind(key); it != main.constEnd())
        return *it;
    if (const auto it = print.constFind(key); it != print.constEnd())
        return *it;
    // An unknown item keeps the number it already had, so the caller can assign the result without
    // a test.
    return current;
}

THelpTopic HelpTopicOfContext(int context)
{
    // Both ends of the range belong to it; a single number has from equal to to.
    struct Row {
        int from, to;
        const char* page;
        const char* bookmark;
    };
    // The ranges do not overlap, so the order of rows has no effect on the result. Numbers 1021,
    // 1036 and 1045 fall in no range.
    static const Row rows[] = {
        {1000, 1000, "start.htm", ""},      {1001, 1003, "pliki.htm", ""},
        {1004, 1004, "wydruk.htm", ""},     {1005, 1006, "nawigacja.htm", ""},
        {1007, 1007, "bledy.htm", ""},      {1008, 1011, "eksport.htm", ""},
        {1012, 1013, "import.htm", ""},     {1014, 1014, "ustawienia.htm", ""},
        {1015, 1016, "bledy.htm", "obliczenia"}, {1017, 1018, "narzedzia.htm", ""},
        {1019, 1019, "nawigacja.htm", "skala"}, {1020, 1020, "wydruk.htm", "strony"},
        {1022, 1022, "ustawienia.htm", "slownik"}, {1023, 1023, "ustawienia.htm", "foldery"},
        {1024, 1024, "ustawienia.htm", "grafika"}, {1025, 1025, "ustawienia.htm", "skalowanie"},
        {1026, 1026, "ustawienia.htm", "ogolne"},  {1027, 1035, "wydruk.htm", "ustawienia"},
        {1037, 1038, "wydruk.htm", "ustawienia"},  {1039, 1039, "start.htm", "formularz"},
        {1040, 1040, "nawigacja.htm", ""},  {1041, 1042, "ustawienia.htm", "dokumenty"},
        {1043, 1043, "import.htm", "biuro"}, {1044, 1044, "import.htm", ""},
        {1046, 1047, "import.htm", "biuro"},
    };
    // For example, 1030 lies in 1027 to 1035 and gives "wydruk.htm" with the bookmark
    // "ustawienia".
    for (const Row& r : rows)
        if (context >= r.from && context <= r.to)
            return {QStringLiteral("pomoc.hta"), QString::fromLatin1(r.page), QString::fromLatin1(r.bookmark)};
    // The empty archive name makes valid() false, which is how a caller sees that there is no
    // page.
    return {};
}

} // namespace orv
