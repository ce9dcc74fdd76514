// The module as a host drives it: definitions registered from text, new
// documents and their fields, and the callback for unknown forms.
#include "barsdef.h"

#include "printmodule/module/printmodule.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

// K_1 finds its box by number: its GID, 10, is the ID of the ML element on the page, so the two
// must change together.
const QString kWithField = QStringLiteral(
    "<root><FDEF SYMBOL=\"T_1\" VERSION=\"FORMUL3\"><GRAPHICS><PAGEDEF ID=\"1\"><LY ID=\"2\"><S>\"dt\"</S></LY>"
    "<FN ID=\"3\"><N>\"Arial\"</N></FN><ML ID=\"10\"><R>1000,1000,9000,1500</R><FH>500</FH></ML></PAGEDEF>"
    "<FIELDSDEF><SF ID=\"20\" S=\"K_1\"><GID>10</GID></SF></FIELDSDEF></GRAPHICS></FDEF></root>");

// A host with an empty store that notes each symbol it is asked for. With answerWith empty it
// plays a host that does not know the form; otherwise it registers that text during the call
// itself.
struct Host : IFeedBack {
    QStringList asked;
    QString answerWith;
    bool LoadData(const QString&, int, QString& data) override
    {
        data.clear();
        return false;
    }
    bool SaveData(const QString&, int, const QString&) override { return true; }
    bool DeleteData(const QString&, int) override { return true; }
    bool RegisterFormDefinition(TMain& main, const QString& symbol) override
    {
        asked << symbol;
        // The count is of newly added definitions, so a text whose forms are registered already
        // gives 0 and the host answers false.
        return !answerWith.isEmpty() && main.RegisterFormsDefinitionsFromData(answerWith) > 0;
    }
};

} // namespace

TEST(PrintModule, RegistersEachDefinitionOfATextOnce)
{
    auto main = std::make_shared<TMain>(nullptr);
    // B_1 stands first in the text, yet index 0 below gives A_1: the index does not follow the
    // order of registration.
    const QString two = QStringLiteral("<root>") + test::BarsDefinition(QStringLiteral("B_1"), 1) +
                        test::BarsDefinition(QStringLiteral("A_1"), 2) + QStringLiteral("</root>");
    EXPECT_EQ(main->RegisterFormsDefinitionsFromData(two), 2);
    EXPECT_EQ(main->RegisterFormsDefinitionsFromData(two), 0);
    EXPECT_EQ(main->FormDefinitionCount(), 2);
    EXPECT_EQ(main->Get_FormDefinitionSymbols(0), QStringLiteral("A_1"));
    EXPECT_EQ(main->FormDefinitionVersion(0), QStringLiteral("V1"));
    // With two definitions the valid indexes are 0 and 1; one step beyond either end gives an
    // empty text, not a failure.
    EXPECT_EQ(main->Get_FormDefinitionSymbols(-1), QString());
    EXPECT_EQ(main->Get_FormDefinitionSymbols(2), QString());
    EXPECT_EQ(main->RegisterFormsDefinitionsFromFile(QStringLiteral("/etc/passwd")), 0);
}

TEST(PrintModule, AnUnknownFormIsAskedForOnceAndNoAnswerGivesNoDocument)
{
    auto host = std::make_shared<Host>();
    auto main = std::make_shared<TMain>(host);
    auto set = main->NewSetForms();
    EXPECT_EQ(set->NewForm(QStringLiteral("T_1")), nullptr);
    EXPECT_EQ(host->asked, QStringList{QStringLiteral("T_1")});
    // Only a project symbol goes into a document's text; the host is not asked.
    EXPECT_EQ(set->NewForm(QStringLiteral("T_1\"/><x")), nullptr);
    EXPECT_EQ(host->asked.size(), 1);
    host->answerWith = kWithField;
    auto form = set->NewForm(QStringLiteral("T_1"));
    ASSERT_NE(form, nullptr);
    // The earlier refusal is not remembered: the same symbol is asked for again, so a host can
    // supply a definition later. The malformed symbol added nothing, hence 2 and not 3.
    EXPECT_EQ(host->asked.size(), 2);
    form->SetTitle(QStringLiteral("Zeznanie"));
    EXPECT_EQ(form->GetTitle(), QStringLiteral("Zeznanie"));
    auto field = form->Get_Field(QStringLiteral("K_1"));
    ASSERT_TRUE(field->Exists());
    field->SetVisibleText(QStringLiteral("KOWALSKI"));
    field->SetFontBold(true);
    EXPECT_EQ(field->GetVisibleText(), QStringLiteral("KOWALSKI"));
    EXPECT_TRUE(field->GetFontBold());
    EXPECT_EQ(field->Symbol(), QStringLiteral("K_1"));
    // A field the document has not: empty answers, setters change nothing.
    auto none = form->Get_Field(QStringLiteral("BRAK"));
    EXPECT_FALSE(none->Exists());
    none->SetVisibleText(QStringLiteral("x"));
    EXPECT_EQ(none->GetVisibleText(), QString());
    EXPECT_EQ(none->GetFieldValue().toInt(), 0);
    // Three calls of NewForm, two of them refused, leave one document: a refusal adds nothing to
    // the set.
    EXPECT_EQ(set->Formuls().FormulDataCount(), 1);
}

TEST(PrintModule, PreparedTextStartsAtTheRootElement)
{
    EXPECT_EQ(PrepareAFI2Text(QStringLiteral("\n\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><a/></root>")),
              QStringLiteral("<root><a/></root>"));
    // A byte order mark goes together with the declaration, and so does one line break after it:
    // of the two here, one is left before the root.
    EXPECT_EQ(PrepareAFI2Text(QStringLiteral("\xFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<root/>")),
              QStringLiteral("\n<root/>"));
    EXPECT_EQ(PrepareAFI2Text(QStringLiteral("<root/>")), QStringLiteral("<root/>"));
}

TEST(PrintModule, TheShowModeCountsOnlyWithAParentWindowAndADirectRunThatFailsCancels)
{
    auto main = std::make_shared<TMain>(nullptr);
    main->RegisterFormsDefinitionsFromData(kWithField);
    auto set = main->NewSetForms();
    ASSERT_NE(set->NewForm(QStringLiteral("T_1")), nullptr);
    auto window = set->NewPrintWindow();
    window->SetShowMode(1);
    // The mode is stored but reads as 0 without a parent window; the same 1 comes back below once
    // ParentWindow is set, with no second SetShowMode.
    EXPECT_EQ(window->GetShowMode(), 0);
    int parent = 0;
    window->ParentWindow = &parent;
    EXPECT_EQ(window->GetShowMode(), 1);
    // A direct run of the PDF action with no file name chosen writes nothing.
    window->SetShowMode(4);
    window->SetDefaultAction(dpa_CreatePDF);
    window->ShowByMode();
    EXPECT_TRUE(window->GetIsCancel());
}

// The application handle: once the module made its own for a window it
// showed, a host may not put another in its place; the module's own handle
// outlives the main object.
TEST(PrintModule, AnApplicationHandleTheModuleMadeIsKeptAndAnotherIsRefused)
{
    // The handle is static and outlives single objects, so it is made first and its value taken as
    // the one to compare with, whatever ran before.
    TMain::EnsureApplicationHandle();
    const quintptr own = TMain::GetApplicationHandle();
    ASSERT_NE(own, 0u);
    {
        auto main = std::make_shared<TMain>(nullptr);
        EXPECT_FALSE(main->SetApplicationHandle(own + 8));
        EXPECT_EQ(TMain::GetApplicationHandle(), own);
        EXPECT_FALSE(main->SetApplicationHandle(own + 16));
        // Two different handles were refused above, but they share a single entry, so the size is
        // 1, not 2.
        ASSERT_EQ(main->Errors().size(), 1) << "a line is kept once";
        EXPECT_TRUE(main->Errors().front().startsWith(QStringLiteral("4=")));
        // Setting the handle already in place replaces nothing and succeeds.
        EXPECT_TRUE(main->SetApplicationHandle(own));
        TMain::EnsureApplicationHandle();
        EXPECT_EQ(TMain::GetApplicationHandle(), own);
    }
    EXPECT_EQ(TMain::GetApplicationHandle(), own);
}

TEST(PrintModule, DatesCrossTheInterfaceAsDayMonthYearTexts)
{
    auto main = std::make_shared<TMain>(nullptr);
    main->RegisterFormsDefinitionsFromData(QStringLiteral(
        "<root><FDEF SYMBOL=\"T_2\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"></PAGEDEF>"
        "<FIELDSDEF><FF ID=\"2\" S=\"D\"><D>4</D></FF></FIELDSDEF></GRAPHICS></FDEF></root>"));
    auto form = main->NewSetForms()->NewForm(QStringLiteral("T_2"));
    ASSERT_NE(form, nullptr);
    auto field = form->Get_Field(QStringLiteral("D"));
    ASSERT_TRUE(field->Exists());
    // The time is accepted on input and dropped on reading: 12:00:00 does not come back.
    field->SetAsDateTime(QStringLiteral("30-04-2015 12:00:00"));
    EXPECT_EQ(field->GetAsDateTime(), QStringLiteral("30-04-2015"));
    field->SetAsDateTime(QStringLiteral("31-02-2015"));
    EXPECT_EQ(field->GetAsDateTime(), QStringLiteral("30-04-2015")) << "the value stays";
    // February has no 31st, so this is refused a second time; the error list still has one line,
    // 1= followed by the refused text.
    field->SetAsDateTime(QStringLiteral("31-02-2015"));
    EXPECT_EQ(field->Errors(), QStringList{QStringLiteral("1=31-02-2015")});
}
