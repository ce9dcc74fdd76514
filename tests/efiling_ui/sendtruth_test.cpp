// What the send window says before anything leaves: a box holding a
// control character stops the send with the position named, and an office
// typed as free text brings the list of offices the message promises,
// whose choice goes into the declaration.
#include "efiling_ui/sendwindow.h"
#include "declxml/declaration/formdatafunctions.h"
#include "efilingtest.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/scriptedprompts.h"
#include "sendfixtures.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QTimer>
#include <QTextBrowser>

using namespace orv;
using namespace orv::test;

namespace {

// Answers with a fixed choice and keeps the explanation it was shown. An explanation that is still
// empty afterwards means the prompt was never asked, which the control character test relies on.
struct Prompt : IAuthorisingPrompt {
    std::optional<TAuthorisingChoice> Ask(const QString& opis) override {
        explanation = opis;
        return TAuthorisingChoice{true, Currency::fromZl(31000)};
    }
    QString explanation;
};

// The lists of the build: the office whose label holds the wanted words.
struct OfficeChooser : DeclarationPrompts {
    // Records the caption before searching, so the call is visible even when no line matches. The
    // first matching line wins, and -1 reports that none was chosen.
    int chooseFromList(const QString& caption, const QStringList& lines) override {
        captions << caption;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Bolesławcu"), Qt::CaseInsensitive))
                return i;
        return -1;
    }
    QStringList captions;
};

// Saves a picture of the widget and checks nothing, so a failed save does not fail a test.
void shot(QWidget* w, const char* name) {
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    w->grab().save(QStringLiteral(SHOT_DIR "/") + QString::fromLatin1(name));
}

} // namespace

TEST_F(GatewayTest, ControlCharacterStopsTheSendAndNamesThePosition) {
    ScriptedPrompts boxes;
    ReturnSet set;
    // The escape ends after 02 because S is not a hexadecimal digit. A letter from A to F in that
    // place would become part of the character code.
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWAL\x02SKI");
    TSelectFormulToSend_Form w(settings);
    HeadlessEngineWindow engine(std::chrono::milliseconds(5));
    w.EngineWindow = &engine;
    Prompt prompt;
    w.AuthorisingPrompt = &prompt;
    w.SetFormulList({ret, set.Doc(QStringLiteral("PITO_Z1"))});
    w.show();
    w.Wyslij();
    shot(&w, "send_window_control_character.png");
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.last().text.startsWith(QStringLiteral("Wystąpiły błędy podczas tworzenia pliku XML z zeznaniem ")))
        << boxes.shown.last().text.toStdString();
    // The message box only announces the problem. The report in the window has to name the field
    // and the character's code.
    const QString report = w.Report->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("Nazwisko"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Tekst zawiera znak U+0002, którego nie można zapisać w danych XML"))) << report.toStdString();
    EXPECT_TRUE(prompt.explanation.isEmpty()) << "nothing is asked for a declaration that cannot go";
    EXPECT_TRUE(gateway.Requests().isEmpty());
    // A send stopped this early must leave no trace in the return's history, just as it leaves no
    // request at the gateway.
    EXPECT_TRUE(LoadHistory(*ret).records.isEmpty());
}

TEST_F(GatewayTest, OfficeTypedAsFreeTextIsChosenFromTheList) {
    ScriptedPrompts boxes;
    // The answer is queued before Wyslij, because the message box appears in the middle of that
    // call.
    boxes.answer(id::Ok); // "Program nie potrafi rozpoznać Urzędu Skarbowego ..."
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI");
    // Overwrites the office in the prepared return with a text that matches no known office. The
    // set is calculated again after the change and before sending.
    set.Type(QStringLiteral("PIT37_20"), QStringLiteral("9"), QStringLiteral("SKARBÓWKA PRZY RYNKU"));
    set.Calculate();
    // The send gets 301 with a reference number, and any other operation gets 200 with the final
    // message, so the first status query already finds the document finished.
    gateway.SetScript([](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("U-1"));
        return GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona, UPO wydane"));
    });
    TSelectFormulToSend_Form w(settings);
    HeadlessEngineWindow engine(std::chrono::milliseconds(5));
    w.EngineWindow = &engine;
    Prompt prompt;
    w.AuthorisingPrompt = &prompt;
    OfficeChooser chooser;
    w.Prompts = &chooser;
    w.SetFormulList({ret, set.Doc(QStringLiteral("PITO_Z1"))});
    w.Wyslij();
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.first().text.startsWith(
        QStringLiteral("Program nie potrafi rozpoznać Urzędu Skarbowego wg.wpisanej nazwy: \"SKARBÓWKA PRZY RYNKU\".")))
        << boxes.shown.first().text.toStdString();
    EXPECT_EQ(chooser.captions, QStringList{QStringLiteral("Wybór Urzędu Skarbowego")});
    const auto rq = gateway.Requests();
    ASSERT_FALSE(rq.isEmpty()) << w.Report->toPlainText().toStdString();
    // The first recorded request is the send, and its payload is the Base64 of the declaration.
    // Decoding it shows what really left the program, not just what the window displays.
    const QString sent = QString::fromUtf8(QByteArray::fromBase64(rq[0].payload));
    // The code must belong to the line the chooser picked, the one with "Bolesławcu", which proves
    // that the choice replaced the typed text.
    EXPECT_TRUE(sent.contains(QStringLiteral("<KodUrzedu>0202</KodUrzedu>"))) << sent.toStdString();
    // the dialog explains last year's amount in the mapping's words
    EXPECT_TRUE(prompt.explanation.contains(QStringLiteral("Kwota z zeszłorocznego zeznania"))) << prompt.explanation.toStdString();
}

// The window's own list: the offices in a chooser over the send window.
TEST(SendWindowPrompts, ListOfOfficesGivesTheChosenLine) {
    QWidget owner;
    TSendWindowPrompts prompts(&owner);
    const QStringList offices = {QStringLiteral("Urząd Skarbowy w Bolesławcu"), QStringLiteral("Urząd Skarbowy w Lubaniu"),
                                 QStringLiteral("Urząd Skarbowy w Lubinie")};
    bool shown = false;
    // chooseFromList blocks while its dialog is open, so the timer is set first and fires inside
    // the dialog's own event loop. The flag proves that a dialog of the expected kind was found.
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        shown = true;
        // Picks the third line by its text, so the call must translate it back to index 2.
        d->setTextValue(offices[2]);
        shot(d, "send_window_office_list.png");
        d->accept();
    });
    EXPECT_EQ(prompts.chooseFromList(QStringLiteral("Wybór Urzędu Skarbowego"), offices), 2);
    EXPECT_TRUE(shown);
    // With no lines the call must return -1 by itself, since no timer is waiting here to close a
    // dialog.
    EXPECT_EQ(prompts.chooseFromList(QStringLiteral("Wybór Urzędu Skarbowego"), {}), -1);
}
