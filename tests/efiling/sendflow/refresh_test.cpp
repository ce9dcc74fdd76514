// A record still waiting in the engine's queue takes its reference number
// and status when the return is shown again.
#include "efiling/sendflow/sendflow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"

#include <gtest/gtest.h>

using namespace orv;

// The match runs over the identifier: AddXML returns a temporary one, the history keeps it, and
// RefreshUnfinished finds the engine's item by it and replaces it with the real number.
TEST(SendSession, WaitingRecordsTakeWhatTheEngineLearnt) {
    TGatewaySettings s;
    TEngine engine(s);
    const QString temp = engine.AddXML("<Deklaracja/>", QStringLiteral("PIT-37"));
    // The answer is put straight into the queued item, so no gateway is needed and the binding can
    // do with a null window.
    engine.List().Items(0)->SetAnswer(QStringLiteral("NR-5"), 200, QStringLiteral("Sesja zakończona"));
    TFormulData ret;
    THistory h;
    THistoryRecord waiting;
    waiting.Identyfikator = temp;
    THistoryRecord done;
    done.Identyfikator = QStringLiteral("NR-1");
    done.StatusNo = 408;
    h.records << waiting << done;
    ASSERT_TRUE(WriteHistory(ret, h));

    TEDeklaracje binding(engine, nullptr);
    TSendSession session(binding, false);
    EXPECT_TRUE(session.RefreshUnfinished(ret));
    const THistory back = LoadHistory(ret);
    ASSERT_EQ(back.records.size(), 2);
    EXPECT_EQ(back.records[0].Identyfikator, QStringLiteral("NR-5"));
    EXPECT_EQ(back.records[0].StatusNo, 200);
    EXPECT_EQ(back.records[1].StatusNo, 408) << "a final record is left alone";
    // Status 200 also carries the number into the last accepted box, beside the history record.
    EXPECT_EQ(ret.GetField_(kLastAcceptedBox, QString())->ValueText(), QStringLiteral("NR-5"));
    // The first call replaced the temporary identifier and stored a final status, so a repeated
    // call has to report no change.
    EXPECT_FALSE(session.RefreshUnfinished(ret)) << "nothing new the second time";
}
