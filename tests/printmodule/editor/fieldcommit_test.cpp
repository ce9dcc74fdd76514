// What typing on the page writes into a field, by the field's kind.
#include "printmodule/editor/fieldcommit.h"

#include "printdef/model/formuls.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

TEST(FieldCommit, NumbersAndDatesAreReadOrLeaveZeroWithTheReasonAndTheTypedTextIsKeptWhereItDiffers)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QStringLiteral(
        "<root><FDEF SYMBOL=\"F\" VERSION=\"1\"><DC>\",\"</DC><TC>\" \"</TC><DTC>\"-\"</DTC><DTF>\"dd-mm-yyyy\"</DTF><GRAPHICS><PAGEDEF ID=\"1\"></PAGEDEF>"
        "<FIELDSDEF><CF ID=\"2\" S=\"K\"><D>2</D></CF><OF ID=\"3\" S=\"N\"></OF><SF ID=\"4\" S=\"T\"></SF>"
        "<DF ID=\"5\" S=\"DT\"><F>\"dd-mm-yyyy\"</F></DF>"
        "</FIELDSDEF></GRAPHICS></FDEF><DOCDATA ID=\"D\"><FDS>\"F\"</FDS><FDV>\"1\"</FDV></DOCDATA></root>")));
    afi2::TAFI2FormulData* doc = set.FormulDataByID(QStringLiteral("D"));
    ASSERT_TRUE(doc);
    auto field = [&](const char* s) { return doc->FieldDataList().ItemBySymbol(QString::fromLatin1(s)); };
    ASSERT_TRUE(field("K") && field("N") && field("T") && field("DT"));
    // What is typed, what the field shows then, the typed text it keeps
    // (empty: none) and the start of its error (empty: none).
    struct Case {
        const char* symbol;
        QString typed;
        QString shown, kept, error;
    };
    const QString unreadDate = QStringLiteral("Program nie potrafi rozpoznać wprowadzonej daty. Datę należy wprowadzić jako: ");
    const Case cases[] = {
        {"K", "1 234,5", "1 234,50", "1 234,5", ""},
        {"K", "1 234,50", "1 234,50", "", ""},
        // Not read: 0 and the reason, the text kept for the next opening.
        {"K", "-", "0,00", "-", "Nieprawidłowy tekst: -."},
        {"K", "12a", "0,00", "12a", "Nieprawidłowy tekst: 12a."},
        {"K", "-7", "-7,00", "-7", ""},
        {"K", "", "", "", ""},
        {"N", "1 200", "1 200", "", ""},
        {"N", "+", "0", "+", "Nieprawidłowy tekst: +."},
        {"T", "- Kowalski -", "- Kowalski -", "", ""},
        // A date is read, and shown in the box's format.
        {"DT", "14-5-1944", "14-05-1944", "14-5-1944", ""},
        {"DT", "08-07-1902", "08-07-1902", "", ""},
        {"DT", "31-02-2014", "", "31-02-2014", unreadDate},
        {"DT", "wczoraj", "", "wczoraj", unreadDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        afi2::TAFI2CustomFieldData& f = *field(c.symbol);
        CommitFieldText(f, c.typed);
        EXPECT_EQ(f.GetValueVisible(0), c.shown);
        const bool kept = (f.State() & afi2::ds_SetFormula) != 0;
        EXPECT_EQ(kept, !c.kept.isEmpty());
        if (kept) {
            EXPECT_EQ(f.GetFormula(0), c.kept);
        }
        EXPECT_TRUE(c.error.isEmpty() ? f.ErrTx().isEmpty() : f.ErrTx().startsWith(c.error)) << f.ErrTx().toStdString();
    }

    // Typed with the system's decimal mark: a point, the commas grouping.
    TCommitOptions system;
    system.EditingSystemSettings = true;
    const bool point = QLocale::system().decimalPoint() == u".";
    CommitFieldText(*field("K"), point ? QStringLiteral("1,234.5") : QStringLiteral("1.234,5"), system);
    EXPECT_EQ(field("K")->GetValueVisible(0), QStringLiteral("1 234,50"));
    // In the plain box for formulas the text is kept even as it shows.
    TCommitOptions plain;
    plain.PlainEdit = true;
    CommitFieldText(*field("K"), QStringLiteral("1 234,50"), plain);
    EXPECT_EQ(field("K")->GetFormula(0), QStringLiteral("1 234,50"));
    EXPECT_TRUE(field("K")->State() & afi2::ds_SetFormula);
}
