// The history a return keeps of its sends: written and read back as it
// was, the last accepted production number in box 600, older records
// accepted, a damaged box left alone, no authorising data kept.
#include "efiling/history/sendhistory.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/text/textcodec.h"
#include "sendfixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

QString box(const TFormulData& d, const QString& s) {
    TFormulField* f = d.GetField_(s, QString());
    return f ? f->ValueText() : QString();
}

} // namespace

TEST(SendHistory, TimeIsWrittenInTheFixedScientificForm) {
    EXPECT_EQ(HistoryTimeText(0), QStringLiteral(" 0.00000000000000E+0000"));
    EXPECT_EQ(HistoryTimeText(42000.5), QStringLiteral(" 4.20005000000000E+0004"));
    EXPECT_EQ(HistoryTimeText(-1.25), QStringLiteral("-1.25000000000000E+0000"));
    EXPECT_EQ(HistoryTimeText(42000.5).size(), 23);
}

TEST(SendHistory, RecordsSurviveWritingAndReading) {
    TFormulData d;
    THistory h;
    THistoryRecord a = SentRecord("NR-1", 200, false);
    a.StatusTx = QStringLiteral("Sesja zakończona, \"UPO\" wydane");
    a.XML = QStringLiteral("<Deklaracja>\r\n <A>x y</A></Deklaracja>");
    a.Uzasadnienie = QStringLiteral("błąd, w \"kwocie\"");
    a.CzyKorekta = 1;
    a.UPO = QStringLiteral("<ns:upo>&lt;Potwierdzenie&gt;</ns:upo>");
    h.records << a << SentRecord("NR-T", 200, true) << SentRecord("?150429 1345071", 0, false);
    ASSERT_TRUE(WriteHistory(d, h));
    const THistory back = LoadHistory(d);
    ASSERT_TRUE(back.intact);
    ASSERT_EQ(back.records.size(), 3);
    const THistoryRecord& r = back.records[0];
    EXPECT_EQ(r.Identyfikator, a.Identyfikator);
    EXPECT_EQ(r.StatusTx, a.StatusTx);
    EXPECT_EQ(r.XML, a.XML);
    EXPECT_EQ(r.Uzasadnienie, a.Uzasadnienie);
    EXPECT_EQ(r.CzyKorekta, 1);
    EXPECT_EQ(r.UPO, a.UPO);
    EXPECT_DOUBLE_EQ(r.DataCzas, 42000.5);
    EXPECT_TRUE(back.records[1].TEST);
    // The test send with 200 does not count as accepted.
    EXPECT_EQ(box(d, kLastAcceptedBox), QStringLiteral("NR-1"));
    EXPECT_TRUE(box(d, kHistoryBox).contains(QRegularExpression(QStringLiteral("^[0-9A-F]+$"))));
}

TEST(SendHistory, OlderRecordsWithFiveLinesAreRead) {
    const QString older = QStringLiteral("\"idRef=NR-9,\"\"czas= 4.20000000000000E+0004\"\",statusNo=200,statusTx=ok,test=0\"");
    const THistory h = DecodeHistory(QString::fromLatin1(toCp1250(older).toHex()));
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0].Identyfikator, QStringLiteral("NR-9"));
    EXPECT_EQ(h.records[0].CzyKorekta, -1);
    const QString details = HistoryDetailsHtml(h.records[0]);
    EXPECT_TRUE(details.contains(QStringLiteral("Cel złożenia nie został zapamiętany w starszej wersji programu.")));
    EXPECT_TRUE(details.contains(QStringLiteral("Nie zapamiętane w starszej wersji programu.")));
    // the time as a date and a time, not the stored number
    EXPECT_TRUE(details.contains(QStringLiteral("<li><b>Data utworzenia: </b>27-12-2014 00:00:00</li>"))) << details.toStdString();
}

TEST(SendHistory, ABoxThatDoesNotDecodeIsNotWrittenOver) {
    TFormulData d;
    THistory h;
    h.records << SentRecord("NR-1", 301, false);
    ASSERT_TRUE(WriteHistory(d, h));
    TFormulField* f = d.GetField_(kHistoryBox, QString());
    const QString damaged = f->ValueText() + QStringLiteral("ZZ") + f->ValueText();
    f->SetValue(damaged);
    THistory read = LoadHistory(d);
    EXPECT_FALSE(read.intact);
    ASSERT_EQ(read.records.size(), 1) << "the records before the damage are shown";
    read.records << SentRecord("NR-2", 200, false);
    EXPECT_FALSE(WriteHistory(d, read));
    EXPECT_EQ(f->ValueText(), damaged);
}

TEST(SendHistory, AuthorisingDataAreNeverStoredOrShown) {
    THistoryRecord r = SentRecord("NR-1", 200, false);
    r.XML = QStringLiteral("<Deklaracja><A/><podp:DaneAutoryzujace xmlns:podp=\"urn:p\"><podp:NIP>5260001246</podp:NIP>"
                           "<podp:Kwota>31000.00</podp:Kwota></podp:DaneAutoryzujace></Deklaracja>");
    const QString text = HistoryRecordText(r);
    EXPECT_FALSE(text.contains(QStringLiteral("31000.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("DaneAutoryzujace")));
    EXPECT_TRUE(text.contains(QStringLiteral("<A/>")));
    EXPECT_FALSE(HistoryDetailsHtml(r).contains(QStringLiteral("31000")));
}
