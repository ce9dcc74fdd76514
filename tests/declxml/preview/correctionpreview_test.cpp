// A correction's declaration in the preview: validated against its schema
// with the ORD-ZU annex imported, and shown with its justification.
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "declxml/preview/xmltohtml.h"
#include "filledsets.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

TEST(CorrectionPreview, ValidatesAndShowsTheJustification) {
    ReturnSet set;
    Fill(set, Pit37Correction());
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(QStringLiteral("PIT37_20")), LoadMapping(QStringLiteral("PIT37_20")), functions);
    ASSERT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();
    InitLibXml();
    RegisterEmbeddedSchemas();
    TXMLToHTML p;
    const QString dir = QDir::currentPath() + QStringLiteral("/correction_preview_cache");
    // Starts from an empty cache folder, so files left by an earlier run cannot affect the result.
    QDir(dir).removeRecursively();
    p.SetBufferDir(dir);
    // Switched on before SetXML hands over the document, so that the zero error count below covers
    // the schema check as well as the transform.
    p.SetValidateInData(true);
    p.SetXML(r.xml.toUtf8());
    const QString html = QString::fromUtf8(p.HTML());
    EXPECT_EQ(p.ErrCount(), 0) << p.ErrTx().toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("KOWALSKI")));
    // The justification contains &, < and >, so the page must hold it as &amp;, &lt; and &gt;;
    // searching for the raw text would miss it.
    EXPECT_TRUE(html.contains(QString::fromUtf8(kJustification).toHtmlEscaped())) << html.toStdString();
}
