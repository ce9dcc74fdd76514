// The preview pane shows the joint set's declaration; the test leaves a
// screenshot in screens/.
#include "declxml/build/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "declxml_ui/previewview.h"
#include "formmodel/document/formuldata.h"
#include "returnset.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orv;

TEST(DeclarationPreview, ShowsTheDeclaration) {
    InitLibXml();
    RegisterEmbeddedSchemas();
    test::ReturnSet set;
    set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    for (const auto& [b, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1", "5260001246"}, {"5", "31-12-2014"}, {"6", "01"}, {"9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"10", "01"},
             {"11", "KOWALSKI"}, {"12", "JAN"}, {"13", "01-02-1970"}, {"15", "DOLNOŚLĄSKIE"}, {"16", "BOLESŁAWIECKI"},
             {"17", "BOLESŁAWIEC"}, {"19", "1"}, {"21", "BOLESŁAWIEC"}, {"22", "59-700"}, {"23", "BOLESŁAWIEC"},
             {"37", "40000"}, {"41", "4000"}})
        set.Type(QStringLiteral("PIT37_20"), QString::fromLatin1(b), QString::fromUtf8(t));
    set.Calculate();
    TFormDataFunctions f;
    const DeclarationResult r = BuildDeclaration(set.Doc(QStringLiteral("PIT37_20")), LoadMapping(QStringLiteral("PIT37_20")), f);
    ASSERT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();

    TDeclarationPreview view;
    view.Preview().SetBufferDir(QDir::currentPath() + QStringLiteral("/preview_cache_ui"));
    view.resize(900, 700);
    view.show();
    bool shown = false;
    QObject::connect(&view, &TDeclarationPreview::Shown, [&] { shown = true; });
    ASSERT_TRUE(view.ShowDeclaration(r.xml.toUtf8())) << view.Preview().ErrTx().toStdString();
    QElapsedTimer t;
    t.start();
    while (!shown && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view.ShownHtml().contains(QStringLiteral("KOWALSKI")));
    QDir().mkpath(QStringLiteral("screens"));
    EXPECT_TRUE(view.grab().save(QStringLiteral("screens/declaration_preview.png")));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
