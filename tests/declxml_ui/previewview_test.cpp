// The preview pane shows the joint set's declaration; the test leaves a
// screenshot in screens/.
#include "declsets.h"
#include "declxml/libxmlinit.h"
#include "declxml_ui/previewview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orv;

// Shows a declaration in the preview widget, waits until the page is reported as shown, then
// checks its HTML and saves a screenshot. The XML library and the embedded schemas are set up
// before the declaration is made.
TEST(DeclarationPreview, ShowsTheDeclaration) {
    InitLibXml();
    RegisterEmbeddedSchemas();
    const QByteArray xml = test::SinglePit37Declaration();

    TDeclarationPreview view;
    view.Preview().SetBufferDir(QDir::currentPath() + QStringLiteral("/preview_cache_ui"));
    view.resize(900, 700);
    view.show();
    bool shown = false;
    QObject::connect(&view, &TDeclarationPreview::Shown, [&] { shown = true; });
    ASSERT_TRUE(view.ShowDeclaration(xml)) << view.Preview().ErrTx().toStdString();
    QElapsedTimer t;
    t.start();
    // Shown arrives through the event loop, so events are pumped in slices of up to 50 ms. The ten
    // second limit makes a missing signal fail the check below instead of hanging.
    while (!shown && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view.ShownHtml().contains(QStringLiteral("KOWALSKI")));
    QDir().mkpath(QStringLiteral("screens"));
    EXPECT_TRUE(view.grab().save(QStringLiteral("screens/declaration_preview.png")));
}

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
