// What typing on the page writes into a field, by the field's kind.
#include "printmodule/editor/fieldcommit.h"

#include "printdef/model/formuls.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

TEST(FieldCommit, NumbersAreCleanedAndReadTextsAreTakenAsTyped)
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
    struct Case {
        const char* symbol;
        QString typed;
        bool taken;
        QString shown;
    };
    const Case cases[] = {
        {"K", "1 234,5", true, "1 234,50"},
        {"K", "-", false, "1 234,50"},
        {"K", "+", false, "1 234,50"},
        {"K", "12a", false, "1 234,50"},
        {"K", "-7", true, "-7,00"},
        {"N", "1 200", true, "1 200"},
        {"N", "-", false, "1 200"},
        {"T", "- Kowalski -", true, "- Kowalski -"},
        // A date is read, and shown in the box's format.
        {"DT", "14-5-1944", true, "14-05-1944"},
        {"DT", " 8.7.1902 ", true, "08-07-1902"},
        {"DT", "31-02-2014", false, "08-07-1902"},
        {"DT", "wczoraj", false, "08-07-1902"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString why;
        EXPECT_EQ(CommitFieldText(*field(c.symbol), c.typed, &why), c.taken);
        EXPECT_EQ(why.isEmpty(), c.taken);
        EXPECT_EQ(field(c.symbol)->GetValueVisible(0), c.shown);
        if (!c.taken && QByteArray(c.symbol) == "DT") {
            EXPECT_TRUE(why.startsWith(QStringLiteral("Program nie potrafi rozpoznać wprowadzonej daty. Datę należy "
                                                      "wprowadzić jako: ")))
                << why.toStdString();
        }
    }
}
