// The send window and the engine's window on screen (offscreen): a PIT-37
// with its PIT/O sent through both windows to the stand-in, the history
// grid showing the accepted send; the authorising-data dialog's amount.
#include "efiling_ui/authdialog.h"
#include "efiling_ui/enginewindow.h"
#include "efiling_ui/sendwindow.h"
#include "efiling_ui/upoprint.h"
#include "printmodule/frame/printerframe.h"
#include "printmodule/module/printmodule.h"
#include "efilingtest.h"
#include "formmodel/document/formuldata.h"
#include "sendfixtures.h"
#include "declxml/libxmlinit.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

// Answers at once in place of the authorising dialog, so the send goes on without a user; the
// amount given is 31000 zł whatever text is asked.
struct Prompt : IAuthorisingPrompt {
    std::optional<TAuthorisingChoice> Ask(const QString&) override { return TAuthorisingChoice{true, Currency::fromZl(31000)}; }
};

// The folder is made first because saving a picture does not create it. The result of the save is
// not looked at, so a picture that could not be written does not fail a test.
void shot(QWidget* w, const char* name) {
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    w->grab().save(QStringLiteral(SHOT_DIR "/") + QString::fromLatin1(name));
}

} // namespace

// The whole exchange runs inside one call of w.Wyslij(), which shows the engine's window as a
// modal one. A timer set up beforehand plays the user in that window; after the call returns, the
// same send window serves for the grid, the receipt and the preview of the sent data.
TEST_F(GatewayTest, SendWindowSendsThroughTheEngineWindow) {
    RecordingOpener opener;   // the PDF's folder is not opened on the desktop
    ReturnSet set;
    Pit37WithPitOForSending(set, "KOWALSKI");
    // The send itself is answered with 301 and a reference number, any other operation with 200
    // and the receipt. The receipt is therefore reached only by a further request after the send,
    // and it carries the same number a1b2c3 that the later checks look for.
    gateway.SetScript([](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("Dokument w trakcie przetwarzania"), QStringLiteral("a1b2c3"));
        auto a = GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona, UPO wydane"));
        a.upo = "<Potwierdzenie><NumerReferencyjny>a1b2c3</NumerReferencyjny><KodFormularza>PIT-37</KodFormularza></Potwierdzenie>";
        return a;
    });

    TSelectFormulToSend_Form w(settings);
    Prompt prompt;
    w.AuthorisingPrompt = &prompt;
    QString printed;
    // Catches the receipt's fields instead of printing them; the text is passed on by hand to
    // UPOPrintSet and PrintUPO further down.
    w.OnPrintUPO = [&](const QString& fields) { printed = fields; };
    w.SetFormulList({set.Doc(QStringLiteral("PIT37_20")), set.Doc(QStringLiteral("PITO_Z1"))});
    w.show();
    // Two documents give one top-level row: the PIT/O hangs under its PIT-37 as a child and is not
    // a send of its own.
    ASSERT_EQ(w.ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListBox1->topLevelItem(0)->childCount(), 1);

    bool engineShot = false, formShown = false;
    QTimer drive;
    drive.setInterval(20);
    // Ticks arrive from the event loop that runs while w.Wyslij() is still busy, the only time the
    // engine's window can be reached. A tick that finds some other modal window, or none, does
    // nothing and waits for the next one.
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto* f = dynamic_cast<TKurtoEDeklaracje_Form*>(QApplication::activeModalWidget());
        if (!f)
            return;
        if (f->Pages->currentIndex() == 0) {
            shot(f, "engine_window_xml.png");
            // The form view of the declaration, made on the renderer's thread.
            f->TabControl1->setCurrentIndex(1);
            QElapsedTimer t;
            t.start();
            // The text comes from another thread, so events have to be processed for it to arrive.
            // The wait gives up after 15 seconds, and formShown then stays false and fails the
            // check after the send.
            while (!f->hv_XML->toPlainText().contains(QStringLiteral("KOWALSKI")) && t.elapsed() < 15000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            formShown = f->hv_XML->toPlainText().contains(QStringLiteral("KOWALSKI"));
            shot(f, "engine_window_form.png");
            // Signing comes before sending, and a failed Podpisz() keeps Wyslij() from being
            // called. An ASSERT inside the lambda leaves the lambda alone; the test body carries
            // on after w.Wyslij().
            ASSERT_TRUE(f->Podpisz());
            shot(f, "engine_window_signed.png");
            f->Wyslij();
        } else if (f->Pages->currentIndex() == 2 && !engineShot && f->Controller().RunningThreads() == 0) {
            // The tick that finds the third page with no thread running takes the picture of the
            // finished send. The flag is set first, so later ticks do not take it again.
            engineShot = true;
            shot(f, "engine_window_send.png");
        }
    });
    drive.start();
    w.Wyslij();
    drive.stop();
    EXPECT_TRUE(formShown);
    // One row stands for the return and its attachment together. The row count is asserted because
    // item() gives null for a cell that is not there.
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    EXPECT_EQ(w.DBGrid1->item(0, 2)->text(), QStringLiteral("a1b2c3"));
    EXPECT_EQ(w.DBGrid1->item(0, 3)->text(), QStringLiteral("200"));
    EXPECT_EQ(w.DBGrid1->item(0, 0)->text(), QStringLiteral("WYSŁANE"));
    EXPECT_TRUE(w.BylaTransmisja());
    w.PrintUPO();
    // The fields are kept as number=value text; field 2 holds the reference number.
    EXPECT_TRUE(printed.contains(QStringLiteral("2=a1b2c3"))) << printed.toStdString();

    // The receipt printed through the print module, here into a PDF.
    const std::shared_ptr<print::TSetForms> upo = UPOPrintSet(printed);
    // Asserted and not just expected, because the set is dereferenced on the next line.
    ASSERT_TRUE(upo);
    EXPECT_TRUE(upo->Errors().isEmpty()) << upo->Errors().join(u'\n').toStdString();
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("upo.pdf"));
    // Takes the place of showing the print window: it supplies the file name that would be asked
    // for, runs the default action at once and returns the opposite of that action's result.
    print::TPrintWindow::ShowWindow = [&pdf](print::TPrintWindow& pw, bool) {
        pw.Frame().OnAskPDFFileName = [&pdf](const QString&) { return pdf; };
        return !pw.Frame().RunDefaultAction();
    };
    EXPECT_TRUE(PrintUPO(&w, printed, nullptr, print::dpa_CreatePDF));
    // The hook is static and holds a reference to the local pdf, so it must be cleared before this
    // test ends, or a later print would use a dead string.
    print::TPrintWindow::ShowWindow = nullptr;
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    // QFile::copy does not overwrite, so the copy left by an earlier run has to go first.
    QFile::remove(QStringLiteral(SHOT_DIR "/upo.pdf"));
    QFile::copy(pdf, QStringLiteral(SHOT_DIR "/upo.pdf"));
    // The words on the page are checked only where pdftotext is installed; elsewhere the existence
    // of the PDF is all that is tested. The dash sends the extracted text to standard output.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("a1b2c3"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("URZĘDOWE POŚWIADCZENIE ODBIORU"))) << text.toStdString();
    }
    w.PodgladWyslanych();
    ASSERT_TRUE(w.SentDataView());
    QElapsedTimer preview;
    preview.start();
    // The preview is also filled in while events are processed, so it is polled with the same
    // limit of 15 seconds.
    while (!w.SentDataView()->toPlainText().contains(QStringLiteral("KOWALSKI")) && preview.elapsed() < 15000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(w.SentDataView()->toPlainText().contains(QStringLiteral("ZEZNANIE"))) << w.SentDataView()->toPlainText().left(300).toStdString();
    w.WiecejInfo();
    // The report shown to the user must not contain the element with the authorising data.
    EXPECT_FALSE(w.Report->toPlainText().contains(QStringLiteral("DaneAutoryzujace")));
    shot(&w, "send_window.png");
}

// "STOP" and "Zamknij" while the declaration is being built: the button
// reads "STOP", the rest of the window waits; the build ends with nothing
// sent or kept, the window says so, and "Zamknij" closes it afterwards.
TEST_F(GatewayTest, SendWindowStopsABuildHalfWay) {
    ReturnSet set;
    Pit37WithPitOForSending(set, "KOWALSKI");
    // Both ways of stopping share one set of documents, so the second round also shows that a
    // stopped build leaves the return fit for another try.
    for (const bool viaClose : {false, true}) {
        ScriptedPrompts boxes;
        TSelectFormulToSend_Form w(settings);
        // Counts the questions, to prove that the stop came before the user was asked to authorise
        // anything.
        struct Counting : IAuthorisingPrompt {
            std::optional<TAuthorisingChoice> Ask(const QString&) override {
                ++asked;
                return TAuthorisingChoice{true, Currency::fromZl(31000)};
            }
            int asked = 0;
        } prompt;
        w.AuthorisingPrompt = &prompt;
        w.SetFormulList({set.Doc(QStringLiteral("PIT37_20")), set.Doc(QStringLiteral("PITO_Z1"))});
        w.show();
        QPushButton* close = nullptr;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Zamknij"))
                close = b;
        // The timer's lambda dereferences this pointer, so the test must not go on without the
        // button.
        ASSERT_TRUE(close);

        QString captionDuring;
        // Each starting value is the opposite of what is expected below. If the timer never
        // catches the window building, these checks fail instead of passing unnoticed.
        bool treeDuring = true, gridDuring = true, closeDuring = false;
        QTimer stopper;
        // An interval of zero fires on every pass of the event loop, which is how the short time
        // of the build is caught.
        stopper.setInterval(0);
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (!w.Building())
                return;
            // Stopped before anything else, so the click is made once even if events are processed
            // in the meantime.
            stopper.stop();
            // The state is noted before the click and checked after Wyslij() has returned, since
            // the click itself changes it.
            captionDuring = w.SendButton()->text();
            treeDuring = w.ListBox1->isEnabled();
            gridDuring = w.DBGrid1->isEnabled();
            closeDuring = close->isEnabled();
            if (!viaClose)
                shot(&w, "send_window_stop.png");
            QTest::mouseClick(viaClose ? close : w.SendButton(), Qt::LeftButton);
        });
        stopper.start();
        w.Wyslij();
        stopper.stop();

        EXPECT_EQ(captionDuring, QStringLiteral("STOP")) << viaClose;
        EXPECT_FALSE(treeDuring);
        EXPECT_FALSE(gridDuring);
        EXPECT_TRUE(closeDuring);
        EXPECT_EQ(prompt.asked, 0);
        EXPECT_TRUE(gateway.Requests().isEmpty());
        EXPECT_EQ(w.DBGrid1->rowCount(), 0);
        EXPECT_FALSE(w.BylaTransmisja());
        EXPECT_TRUE(w.Report->toPlainText().contains(QStringLiteral("Wysłanie danych zostało przerwane przez użytkownika!")));
        // Guards the call of last() below, which must not be made on an empty list.
        ASSERT_FALSE(boxes.shown.isEmpty());
        EXPECT_TRUE(boxes.shown.last().text.endsWith(QStringLiteral("zostało przerwane przez użytkownika!")));
        EXPECT_FALSE(w.Building());
        EXPECT_EQ(w.SendButton()->text(), QStringLiteral("&Wyślij >>"));
        EXPECT_EQ(w.isVisible(), !viaClose) << "Zamknij closes once the build has ended";
        EXPECT_EQ(w.SendButton()->isEnabled(), true);
        EXPECT_TRUE(w.ListBox1->isEnabled());
    }
}

TEST(AuthorisingDialog, TakesTheAmountAsTypedInPolishForm) {
    // The last column is the amount in grosz: "1 234,5" is 1234.50 zł, so 123450. Both comma and
    // point are taken as the decimal mark, but three decimals, as in "12,345", are refused and the
    // 0 beside it is not used.
    const std::tuple<const char*, bool, qint64> cases[] = {
        {"1 234,5", true, 123450}, {"1234.56", true, 123456}, {"0", true, 0}, {"12,345", false, 0}};
    for (const auto& [typed, valid, grosz] : cases) {
        TEditPodpis_Form f;
        f.e_Kwota->setText(QString::fromUtf8(typed));
        // setText does not emit textEdited, which comes only from a user's typing, so the signal
        // is sent by hand.
        Q_EMIT f.e_Kwota->textEdited(f.e_Kwota->text());
        EXPECT_EQ(f.ValidKwota(), valid) << typed;
        if (valid) {
            EXPECT_TRUE(f.AcceptWithoutSignature());
            EXPECT_EQ(f.Kwota(), Currency::fromGrosz(grosz)) << typed;
        }
    }
    TEditPodpis_Form f;
    // Real key presses go through the field's input checks, which setText passes by: the minus and
    // the letter are dropped and 12 remains.
    QTest::keyClicks(f.e_Kwota, QStringLiteral("-12a"));
    EXPECT_EQ(f.e_Kwota->text(), QStringLiteral("12"));
    f.e_Kwota->clear();
    // An empty amount is refused, and the refusal leaves bezPodpisu unset.
    EXPECT_FALSE(f.AcceptWithoutSignature());
    EXPECT_FALSE(f.bezPodpisu);
}

TEST(AuthorisingDialog, SearchTakesTheClickedAmount) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ZEZNIK2013NG"));
    {
        // The inner block closes and destroys the file object before Szukaj is given the path.
        TF3IFile f(path, true);
        f.AddBlock(QStringList{QStringLiteral("ProjectSymbol=PIT37_19"), QStringLiteral("1=5260001246"), QStringLiteral("11=KOWALSKI"),
                               QStringLiteral("12=JAN"), QStringLiteral("64=31000.50")},
                   false, QByteArray(), false);
        f.Close();
    }
    TEditPodpis_Form form;
    bool clicked = false;
    // Set going before Szukaj, because that call shows a modal window and the click has to come
    // from inside its event loop.
    QTimer::singleShot(50, [&] {
        auto* view = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QTextBrowser*>(QStringLiteral("amounts")) : nullptr;
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->toHtml().contains(QStringLiteral("KOWALSKI")));
        clicked = true;
        // The click is made by sending the link's signal with an address written here, so the
        // amount does not depend on the list's layout. The address has a decimal point; the field
        // must show a comma.
        Q_EMIT view->anchorClicked(QUrl(QStringLiteral("cmd:KwotaPrzychodu?31000.50")));
    });
    form.Szukaj({path});
    // Proves that the lambda got past its assertion and that the amount below came from the click.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(form.e_Kwota->text(), QStringLiteral("31000,50"));
    EXPECT_EQ(form.Kwota(), Currency::fromGrosz(3100050));
}

int main(int argc, char** argv) {
    // Must be set before QApplication is made, since its constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
