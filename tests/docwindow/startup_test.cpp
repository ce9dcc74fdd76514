// The program's start-up: the edition's names reach the document window,
// the folders come from the parameters store, the per-form display
// settings that a save keeps come back when the form is loaded.
#include "settest.h"

#include "docwindow/startup.h"
#include "formmodel/rules/usadr.h"
#include "formmodel/layout/formutils.h"
#include "foundation/settings/apliparams.h"

#include <QFileInfo>

using namespace orv;
using namespace orv::test;

namespace {

// The members are built in the order they are declared and destroyed in reverse. The temporary
// folder must therefore come first: the guard's definitions path is taken from it, and the guard
// is gone before the folder. The destructor's body runs before both, while the folder still
// exists.
struct StartUpTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    ~StartUpTest() override
    {
        // The start-up's directory build must not outlive the test program.
        WaitForTaxOfficeDirectoryBuild();
        // Folder settings are shared by the whole process, so an empty set replaces what a test
        // stored; otherwise the next test would start with paths into a folder that no longer
        // exists.
        SetFolderSettings({});
    }
};

} // namespace

TEST_F(StartUpTest, TheEditionNamesTheDataFileItsBackupAndTheDialogFilter)
{
    TFormulWindowSettings s;
    // The extension is checked before the call as well, so the later checks can pass only if
    // ApplyEditionSettings changed it.
    EXPECT_EQ(s.DataFileExt, QStringLiteral(".AFDoc"));
    ApplyEditionSettings(s);
    EXPECT_EQ(s.DataFileExt, QStringLiteral(".ZEZNIK2014NG"));
    EXPECT_EQ(s.BackupDataFileExt, QStringLiteral(".~ZEZNIK2014NG"));
    EXPECT_EQ(s.DataFileOpenFilter, QStringLiteral("Zeznania PIT za 2014 r.|*.ZEZNIK2014NG"));
    EXPECT_EQ(s.DataFileSaveFilter, s.DataFileOpenFilter);
    EXPECT_EQ(s.ProjectFileExt, QStringLiteral(".AFDef"));
}

TEST_F(StartUpTest, StartUpSetsNamesFoldersAndTheWindowSettings)
{
    // FormulWindowSettings() gives access to one shared object. An earlier test may have left the
    // edition's extension in it, so it is set back first; without this the check below could pass
    // even if the start-up changed nothing.
    FormulWindowSettings().DataFileExt = QStringLiteral(".AFDoc");
    TApliParams params;
    const QString defs = tmp.path(QStringLiteral("definicje"));
    const QString docs = tmp.path(QStringLiteral("dokumenty"));
    // Only the keys ending in _def are stored, so the documents lookup further down has to fall
    // back on them.
    params.SetValues(QStringLiteral("Folders"), QStringLiteral("DefinitionsDir_def"), defs);
    params.SetValues(QStringLiteral("Folders"), QStringLiteral("DocumentsDir_def"), docs);
    const QString icon = ProgramStartUp(params, tmp.path(QStringLiteral("zeznik2014")));
    EXPECT_TRUE(icon.isEmpty()); // no partner-portal files beside the program
    EXPECT_EQ(FormulWindowSettings().DataFileExt, QStringLiteral(".ZEZNIK2014NG"));
    EXPECT_EQ(ApplicationBaseName(), QStringLiteral("zeznik2014"));
    EXPECT_EQ(GetDefinitionsDir(true), defs);
    EXPECT_TRUE(QFileInfo(defs).isDir());
    // Nothing stored for the user: the machine-wide folder.
    EXPECT_EQ(GetDocumentsDir(false), docs + u'/');
}

TEST_F(StartUpTest, TheFormsKeptFontAndUpperCaseComeBackWhenTheFormIsLoaded)
{
    TApliParams params;
    params.SetParam(QStringLiteral("FontNameDoc"), QStringLiteral("Verdana"));
    // The entry is keyed by the symbol of the form loaded below. The font name contains spaces, so
    // its whole FN=... item is quoted.
    params.SetValues(QStringLiteral("DocParams"), QStringLiteral("PIT37_20"),
                     QStringLiteral("UC=1,\"FN=Times New Roman\",FS=3"));
    struct Case {
        bool upperCaseDoc, fontDoc, userInterface;
        bool upperCase;
        const char* font;
        int style;
    };
    // The first two columns decide whether the kept values count. With UpperCaseDoc off, UC=1 is
    // ignored; with FontDoc off, the name falls back to the general Verdana and the style to 0
    // instead of the kept 3.
    const Case cases[] = {
        {true, true, true, true, "Times New Roman", 3},
        {false, true, true, false, "Times New Roman", 3},
        {true, false, true, true, "Verdana", 0},
        {false, false, true, false, "Verdana", 0},
        {true, true, false, false, "", 0}, // no view: nothing to show it in
    };
    for (const Case& c : cases) {
        params.SetParam(QStringLiteral("UpperCaseDoc"), c.upperCaseDoc);
        params.SetParam(QStringLiteral("FontDoc"), c.fontDoc);
        TFrame_FormulWindow frame(&params);
        TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, c.userInterface);
        ASSERT_NE(doc, nullptr);
        SCOPED_TRACE(testing::Message() << c.upperCaseDoc << c.fontDoc << c.userInterface);
        EXPECT_EQ(doc->UpperCaseDoc, c.upperCase);
        EXPECT_EQ(doc->FontNameDoc, QString::fromLatin1(c.font));
        EXPECT_EQ(doc->FontStyleDoc, c.style);
    }
}

TEST_F(StartUpTest, ASavedFormsSettingsRoundTripThroughTheStore)
{
    TApliParams params;
    params.SetParam(QStringLiteral("UpperCaseDoc"), true);
    params.SetParam(QStringLiteral("FontDoc"), true);
    {
        // This window is gone before the second one is made. The second never opens the saved data
        // file, so the three values can reach it only through params.
        TFrame_FormulWindow frame(&params);
        TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
        doc->UpperCaseDoc = true;
        doc->FontNameDoc = QStringLiteral("DejaVu Sans");
        doc->FontStyleDoc = 2;
        frame.SetDataFileName(tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG")));
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    }
    TFrame_FormulWindow frame(&params);
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
    EXPECT_TRUE(doc->UpperCaseDoc);
    EXPECT_EQ(doc->FontNameDoc, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(doc->FontStyleDoc, 2);
}
