// The preview: the declaration of the joint set turned into HTML through
// our stylesheet, on the calling thread and on the transform thread; the
// header checks and the cache names. Run under ThreadSanitizer in the
// sanitizer configuration (its error list and cancel flag are shared).
#include "declsets.h"
#include "declxml/libxmlinit.h"
#include "declxml/preview/xmltohtml.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// One folder per test: CTest runs the tests of this file side by side.
QString cacheDir() {
    const QString d = QDir::currentPath() + QStringLiteral("/preview_cache_") +
                      QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(d).removeRecursively();
    return d;
}

struct Preview : testing::Test {
    static void SetUpTestSuite() {
        // As the program starts it: the bundled schemas come with the loader.
        InitLibXml();
        s_xml = new QByteArray(test::SinglePit37Declaration());
    }
    static void TearDownTestSuite() { delete s_xml; }
    static QByteArray* s_xml;
};
QByteArray* Preview::s_xml = nullptr;

TEST_F(Preview, ValidatesAndTransformsOnTheCallingThread) {
    TXMLToHTML p;
    p.SetBufferDir(cacheDir());
    p.SetValidateInData(true);
    p.SetXML(*s_xml);
    EXPECT_EQ(p.ErrCount(), 0) << p.ErrTx().toStdString();
    EXPECT_EQ(p.KodSystemowy(), QStringLiteral("PIT-37 (20)"));
    EXPECT_EQ(p.StylesheetFileName(), QStringLiteral("PIT-37(20)_v1-0E.xsl"));
    const QString html = QString::fromUtf8(p.HTML());
    EXPECT_TRUE(html.contains(QStringLiteral("KOWALSKI"))) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"))) << "office name from the code list";
    EXPECT_TRUE(QFile::exists(p.BufferDir() + QStringLiteral("/PIT-37(20)_v1-0E.xsl")));
    QSaveFile out(QDir::currentPath() + QStringLiteral("/preview_pit37.html"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(html.toUtf8());
    EXPECT_TRUE(out.commit());
}

TEST_F(Preview, TransformThreadDeliversOnTheOwnersThread) {
    int argc = 1;
    char name[] = "preview";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    for (int round = 0; round < 3; ++round) {
        TXMLToHTML p;
        p.SetBufferDir(cacheDir());
        QByteArray got;
        bool onOwner = false;
        p.SetOnEndTransform([&](const QByteArray& html, const QString&, int) {
            got = html;
            onOwner = QThread::currentThread() == app.thread();
        });
        p.SetXML(*s_xml);
        // a second preview component starting and cancelling beside it
        TXMLToHTML other;
        other.SetBufferDir(p.BufferDir());
        p.RunTransform();
        other.SetXML(*s_xml);
        QElapsedTimer t;
        t.start();
        while (got.isEmpty() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(QString::fromUtf8(got).contains(QStringLiteral("KOWALSKI")));
        EXPECT_TRUE(onOwner);
    }
}

TEST_F(Preview, CancelLeavesOnlyItsLine) {
    TXMLToHTML p;
    p.SetBufferDir(cacheDir());
    bool ended = false;
    p.SetOnEndTransform([&](const QByteArray&, const QString&, int) { ended = true; });
    p.SetXML(*s_xml);
    p.RunTransform();
    p.Cancel();
    EXPECT_FALSE(ended);
    EXPECT_EQ(p.ErrTx(), QStringLiteral("Anulowano generowanie podglądu dokumentu.<br>"));
}

TEST_F(Preview, InputWithoutNamespace) {
    TXMLToHTML p;
    p.SetBufferDir(cacheDir());
    p.SetXML("<Deklaracja><KodFormularza kodSystemowy=\"X\"/></Deklaracja>");
    EXPECT_EQ(p.ErrTx(), QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!</font><br>\r\n"
                                        "W pliku xml nie odnaleziono lokalizacji URL schematów xls, xsd.<br>"));
    p.RunTransform();
    EXPECT_EQ(p.ErrCount(), 2);
}

// A file already in the component's fresh cache folder; its path.
QString PutInCache(TXMLToHTML& p, const QString& name, const QByteArray& text) {
    p.SetBufferDir(cacheDir());
    QFile f(p.BufferDir() + u'/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << f.fileName().toStdString();
    return f.fileName();
}

// A copy cached by an earlier version (the form's own stylesheet, or the
// shared templates without what newer stylesheets call) is replaced by the
// program's copy, and the preview renders.
TEST_F(Preview, StaleCachedStylesheetsAreReplaced) {
    const std::pair<const char*, QByteArray> stale[] = {
        {"PIT-37(20)_v1-0E.xsl", "not a stylesheet"},
        {"WspolneSzablonyWizualizacji_v2-0E.xsl",
         "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template name=\"StyleWspolne\"/></xsl:stylesheet>"},
    };
    for (const auto& [name, text] : stale) {
        TXMLToHTML p;
        QFile cached(PutInCache(p, QString::fromLatin1(name), text));
        p.SetXML(*s_xml);
        const QString html = QString::fromUtf8(p.HTML());
        EXPECT_EQ(p.ErrCount(), 0) << name << ": " << p.ErrTx().toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("MIEJSCE I CEL SKŁADANIA"))) << name << ": " << html.left(400).toStdString();
        QFile embedded(QStringLiteral(":/declxml/stylesheets/") + QString::fromLatin1(name));
        ASSERT_TRUE(embedded.open(QIODevice::ReadOnly) && cached.open(QIODevice::ReadOnly));
        EXPECT_EQ(cached.readAll(), embedded.readAll()) << name;
    }
}

TEST_F(Preview, TheSchemasImportedFromTheMinistrysAddressesAreTheBundledCopies) {
    QByteArray data;
    ASSERT_TRUE(FindXmlResource(QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/"
                                               "DefinicjeTypy/StrukturyDanych_v3-0E.xsd"),
                                data));
    EXPECT_TRUE(data.contains("schema"));
}

TEST(PreviewNames, CacheNames) {
    EXPECT_EQ(PreviewCacheName(QStringLiteral("PIT-37 (20)"), QStringLiteral("1-0E"), QStringLiteral(".xsl")), QStringLiteral("PIT-37(20)_v1-0E.xsl"));
    EXPECT_EQ(PreviewCacheName(QStringLiteral("PIT/O (20)"), QStringLiteral("v2"), QStringLiteral(".xsd")), QStringLiteral("PIT-O(20)_v2.xsd"));
    EXPECT_EQ(PreviewCacheName(QStringLiteral("X"), QString(), QStringLiteral(".xsl")), QStringLiteral("X_v0-0.xsl"));
    EXPECT_TRUE(PreviewCacheName(QString(), QStringLiteral("1"), QStringLiteral(".xsl")).endsWith(QStringLiteral("_tmp_v1.xsl")));
}

} // namespace
