// Pages written as metafiles and as PDF, read back: the metafile through
// our own reader (header, record sizes, end record), the PDF through
// pdftotext and pdfinfo.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/errors/errors.h"
#include "pageview/definitionsource.h"
#include "pageview/export/emfpaintdevice.h"
#include "pageview/export/emfrecords.h"
#include "pageview/export/exportdialogs.h"
#include "pageview/export/pageexport.h"
#include "pageview/export/pdfoutline.h"
#include "pageview/pagerender.h"
#include "support/fulldisk.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// Answers an empty array when the file cannot be opened, so a missing file makes the caller's
// parse or byte comparison fail instead of stopping the run here.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a newly loaded document and its own temporary directory, which is removed with
// the fixture. Tests can therefore change boxes and write files without affecting one another.
struct FilledPit37 : ::testing::Test {
    QTemporaryDir tmp;
    std::unique_ptr<TFormulData> data = std::make_unique<TFormulData>();

    // A skip raised here also keeps the test body from running, so the bodies may rely on a loaded
    // document with boxes 11 and 12 filled. No other box is given a value, which is why the tests
    // search for just these two.
    void SetUp() override
    {
        QString error;
        if (!LoadPageSource(*data, QStringLiteral("PIT37_20"), &error))
            GTEST_SKIP() << "PIT-37 is not embedded in this build";
        data->FieldList.FieldBySymbol(QStringLiteral("11"), QString(), true)->SetValue(QStringLiteral("KOWALSKI"));
        data->FieldList.FieldBySymbol(QStringLiteral("12"), QString(), true)->SetValue(QStringLiteral("JÓZEF"));
    }
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
};

// With et_PageToFile each page becomes a file of its own, and the page number goes before the
// extension: zeznanie.EMF gives zeznanie_s001.EMF for page 1. The case of the extension is kept.
TEST_F(FilledPit37, EveryPageToItsOwnMetafileHasThePageSizeAndItsTexts)
{
    TEmfExportOptions options;
    options.FileName = path("zeznanie.EMF");
    options.Scale = 100;
    options.To = et_PageToFile;
    const QStringList files = ExportPagesToEmfFiles(data.get(), {data.get()}, options);
    ASSERT_EQ(files.size(), data->PageCount());
    EXPECT_EQ(files.front(), path("zeznanie_s001.EMF"));
    // The on-screen rendering at the same scale of 100 serves as the reference for the metafile's
    // bounds in pixels.
    const QImage page1 = RenderFormPage(*data, 1, 100, 0);
    for (int i = 0; i < files.size(); ++i) {
        emf::TParsedEmf parsed;
        QString error;
        ASSERT_TRUE(emf::ParseEmf(readAll(files[i]), parsed, error)) << files[i].toStdString() << error.toStdString();
        EXPECT_EQ(parsed.records.back().type, quint32(emf::EMR_EOF));
        if (i == 0) {
            EXPECT_EQ(parsed.bounds.size(), page1.size());
            // 0.01 mm of an A4 sheet at 96 dpi, within two pixels.
            EXPECT_NEAR(parsed.frame.width(), 21000, 53);
            // One pixel at 96 dpi is 25.4 / 96 = 0.2646 mm, or 26.46 of these units. Two pixels
            // make 52.9, hence the tolerance of 53.
            EXPECT_NEAR(parsed.frame.height(), 29700, 53);
            // Joined without a separator, so that a word drawn as several consecutive text records
            // is still found. Only page 1 is searched; the other pages are checked for parsing and
            // for their end record.
            const QString text = parsed.texts.join(QString());
            EXPECT_TRUE(text.contains(QStringLiteral("KOWALSKI"))) << text.left(400).toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("JÓZEF")));
            EXPECT_TRUE(text.contains(QStringLiteral("PIT-37")));
        }
    }
}

TEST_F(FilledPit37, StackedPagesAndDocumentFilesAreNumberedAcrossTheExport)
{
    // The second document is loaded but gets no values. That lets the count at the end tell the
    // two apart: the surname may appear once in the combined file, from the first document.
    auto second = std::make_unique<TFormulData>();
    QString error;
    ASSERT_TRUE(LoadPageSource(*second, QStringLiteral("PIT37_20"), &error));
    TEmfExportOptions options;
    options.FileName = path("zestaw.EMF");
    options.Scale = 200;
    options.What = wte_AllDoc;
    options.To = et_OneDocToFile;
    // One file per document: the suffix is now _d with the document's number, counted across the
    // list passed in and not within each document.
    EXPECT_EQ(ExportPagesToEmfFiles(data.get(), {data.get(), second.get()}, options),
              (QStringList{path("zestaw_d001.EMF"), path("zestaw_d002.EMF")}));

    // Everything goes into one metafile here, so the file name is used as given, without a number.
    options.To = et_PagesToFile;
    options.FileName = path("razem.EMF");
    EXPECT_EQ(ExportPagesToEmfFiles(data.get(), {data.get(), second.get()}, options), QStringList{path("razem.EMF")});
    emf::TParsedEmf parsed;
    ASSERT_TRUE(emf::ParseEmf(readAll(path("razem.EMF")), parsed, error)) << error.toStdString();
    const QImage page = RenderFormPage(*data, 1, 200, 0);
    // Pages of 200 % stacked 100 pixels apart, 50 pixels more a document.
    const int pages = data->PageCount() + second->PageCount();
    // The 100 pixels follow each page, the last one included, and the 50 are added once per
    // document. Two documents of two pages each would give 4 * (height + 100) + 100. One rendered
    // page stands for all, so the sum needs pages of equal height.
    EXPECT_EQ(parsed.bounds.height(), pages * (page.height() + 100) + 2 * 50);
    EXPECT_EQ(parsed.texts.join(QString()).count(QStringLiteral("KOWALSKI")), 1);
}

TEST_F(FilledPit37, PdfHasThePageSizeAndItsTexts)
{
    // findExecutable answers an empty string for a program that is not on the path. Both tools are
    // looked up before anything is exported, so the test skips early where they are absent.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString file = path("zeznanie.pdf");
    ASSERT_EQ(ExportPagesToPdf(data.get(), {data.get()}, file, false, wte_OneDoc), 1);
    QProcess text;
    // The final "-" sends the text to standard output instead of a file. The encoding is asked for
    // explicitly because the output is decoded as UTF-8 below, and the Ó in JÓZEF depends on it.
    text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // The limit of 20 seconds turns a tool that hangs or does not start into a failure instead of
    // a blocked run.
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString got = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(got.contains(QStringLiteral("KOWALSKI"))) << got.left(300).toStdString();
    EXPECT_TRUE(got.contains(QStringLiteral("JÓZEF")));
    EXPECT_TRUE(got.contains(QStringLiteral("PIT-37")));
    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    // The pattern accepts any number of padding spaces. The line break after the number matters:
    // without it an expected 2 would also match a count of 24.
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(data->PageCount()))))
        << meta.toStdString();
    // A4 is 210 x 297 mm, or 595.28 x 841.89 points; the page is expected in whole points. The run
    // of spaces is pdfinfo's own column padding and has to match exactly.
    EXPECT_TRUE(meta.contains(QStringLiteral("Page size:       595 x 842 pts (A4)"))) << meta.toStdString();
}

// An empty refusal means the name is accepted. A name of blanks counts as no name at all, while
// slashes, spaces and digits in a full path are allowed.
TEST(ExportDialogs, FileNamesThatAreRefused)
{
    const QString invalid = QStringLiteral("Nazwa pliku jest nieprawidłowa. Proszę poprawić!");
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {QString(), QStringLiteral("Wprowadź nazwę pliku!")},
        {QStringLiteral("   "), QStringLiteral("Wprowadź nazwę pliku!")},
        {QStringLiteral("/tmp/zeznanie?.EMF"), invalid},
        {QStringLiteral("a|b.pdf"), invalid},
        {QStringLiteral("\"a\".pdf"), invalid},
        {QStringLiteral("/home/jan/Dokumenty/zeznanie 2014.EMF"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileNameRefusal(c.name), c.refusal) << c.name.toStdString();
    // Indexes 4 and 9 both give 200, so an index above 4 need not mean a larger scale.
    EXPECT_EQ(ExportScaleAt(4), 200);
    EXPECT_EQ(ExportScaleAt(0), 30);
    EXPECT_EQ(ExportScaleAt(9), 200);
}

TEST_F(FilledPit37, CancelledDialogWritesNothing)
{
    int shown = 0;
    // The runner stands in for showing the dialog and answers for the user. It captures locals by
    // reference, so it has to be taken out again before the test returns; the checks in between
    // are EXPECTs, which do not leave early.
    SetExportDialogRunner([&](QDialog& d) {
        ++shown;
        // The metafile dialog is given a usable name, so that the cancelled answer, and not a
        // missing name, is what stops the export. For the PDF dialog the cast gives null and
        // nothing is set.
        if (auto* emfDialog = dynamic_cast<TForm_ExportEMF0*>(&d))
            emfDialog->SetFileName(path("nic.EMF"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ExportPagesToEmf(data.get(), nullptr, {data.get()}), 0);
    EXPECT_EQ(ExportToPdfAsked(data.get(), nullptr, {data.get()}), 0);
    SetExportDialogRunner(nullptr);
    // Two dialogs prove that both exports got as far as asking; otherwise their result of 0 could
    // come from an earlier exit.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

} // namespace

namespace {

TEST(ExportDialogs, ShownTheyAskForTheFileAtOnceUnlessThePdfHasOne)
{
    QStringList asked;
    // Builds a chooser that records the name it was offered and replies with a fixed one. The
    // reply is copied into the inner function because the parameter is gone by the time the dialog
    // calls it; the record is shared by all choosers.
    const auto answer = [&asked](const QString& name) {
        return [&asked, name](const QString& current) {
            asked << current;
            return name;
        };
    };
    TForm_ExportEMF0 emf;
    emf.ChooseFile = answer(QStringLiteral("/tmp/strony.EMF"));
    emf.show();
    // Lets whatever show() has queued run before the name is read.
    QApplication::processEvents();
    EXPECT_EQ(emf.FileName(), QStringLiteral("/tmp/strony.EMF"));
    EXPECT_EQ(asked.size(), 1);
    emf.hide();

    TForm_ExportPDF0 pdf;
    pdf.ChooseFile = answer(QStringLiteral("/tmp/zeznanie.PDF"));
    pdf.show();
    QApplication::processEvents();
    EXPECT_EQ(pdf.FileName(), QStringLiteral("/tmp/zeznanie.PDF"));
    pdf.hide();
    pdf.SetFileName(QStringLiteral("/tmp/juz_jest.PDF"));
    pdf.show();
    QApplication::processEvents();
    EXPECT_EQ(pdf.FileName(), QStringLiteral("/tmp/juz_jest.PDF")) << "a name given: no file dialog";
    // One request came from the metafile dialog and one from the first showing of the PDF dialog.
    // The second showing, with a name already set, added none.
    EXPECT_EQ(asked.size(), 2);

    // Cancelling the file dialog keeps the name that was there.
    TForm_ExportEMF0 kept;
    kept.SetFileName(QStringLiteral("/tmp/stare.EMF"));
    kept.ChooseFile = answer(QString());
    kept.show();
    QApplication::processEvents();
    EXPECT_EQ(kept.FileName(), QStringLiteral("/tmp/stare.EMF"));
}

} // namespace

namespace {

// Has three outcomes. An empty string means the tool is not installed, and callers skip on it; "-"
// means the output holds no outline, so comparisons fail instead of being skipped; otherwise it is
// the outline's XML.
QString pdfOutlineXml(const QString& file)
{
    const QString pdftohtml = QStandardPaths::findExecutable(QStringLiteral("pdftohtml"));
    if (pdftohtml.isEmpty())
        return {};
    QProcess p;
    p.start(pdftohtml, {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), QStringLiteral("-q"),
                        QStringLiteral("-enc"), QStringLiteral("UTF-8"), file});
    p.waitForFinished(20000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype from = xml.indexOf(QStringLiteral("<outline"));
    // Outlines nest, so the cut runs from the first opening tag to the last closing one. The 10 is
    // the length of "</outline>": with the opening at 100 and the last closing at 300, 210
    // characters are taken.
    return from < 0 ? QStringLiteral("-") : xml.mid(from, xml.lastIndexOf(QStringLiteral("</outline>")) + 10 - from);
}

TEST_F(FilledPit37, PdfOnAFullDiskIsReportedAndTheEarlierFileStays)
{
    testsupport::FullDisk disk;
    const QString file = QString::fromStdString(disk.path("zeznanie.pdf"));
    {
        QFile f(file);
        // The inner block closes the file, so the earlier content is on the disk before the disk
        // is filled.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 poprzedni wydruk\n");
    }
    disk.fill();
    try {
        ExportPagesToPdf(data.get(), {data.get()}, file, false, wte_OneDoc);
        // Reached only when no exception was thrown, which would mean the failed write went
        // unnoticed.
        ADD_FAILURE() << "the export reported success";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można zapisać pliku ") + file)) << e.what();
    }
    disk.release();
    EXPECT_EQ(readAll(file), QByteArray("%PDF-1.4 poprzedni wydruk\n"));
    // With space available again the same call has to succeed and replace the old file, so the
    // failure must leave nothing behind that blocks a retry.
    ASSERT_EQ(ExportPagesToPdf(data.get(), {data.get()}, file, false, wte_OneDoc), 1);
    EXPECT_TRUE(readAll(file).endsWith("%%EOF\n"));
}

TEST(EmfFile, FullDiskIsReportedAndTheEarlierFileStays)
{
    testsupport::FullDisk disk;
    const QString file = QString::fromStdString(disk.path("strona.EMF"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("poprzednia strona");
    }
    // The device outlives the failed save on purpose: the same recording is saved again later
    // without being redrawn.
    TEmfPaintDevice device(QSize(400, 300), 96);
    {
        // The painter has to be gone before the device is saved, since its destructor ends the
        // painting.
        QPainter p(&device);
        p.drawText(QPoint(10, 20), QStringLiteral("KOWALSKI"));
        p.drawRect(5, 5, 300, 200);
    }
    disk.fill();
    QString error;
    // Unlike the PDF export, which throws, the device reports failure by its result and fills in
    // the error text.
    EXPECT_FALSE(device.SaveToFile(file, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku ") + file)) << error.toStdString();
    disk.release();
    EXPECT_EQ(readAll(file), QByteArray("poprzednia strona"));
    EXPECT_TRUE(device.SaveToFile(file, error));
    EXPECT_EQ(readAll(file), device.Bytes());
}

TEST_F(FilledPit37, PdfOutlineNamesTheDocumentAndEachOfItsPages)
{
    const QString file = path("spis.pdf");
    ASSERT_EQ(ExportPagesToPdf(data.get(), {data.get()}, file, false, wte_OneDoc), 1);
    const QString outline = pdfOutlineXml(file);
    if (outline.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(outline.contains(data->GetShortCaption(true))) << outline.toStdString();
    EXPECT_EQ(outline.count(QStringLiteral(" Strona:")), data->PageCount()) << outline.toStdString();
    // Both places of %1 take the page count, so for three pages this looks for page="3" beside
    // Strona:3. Entry number and target page agree because a single document was exported.
    EXPECT_TRUE(outline.contains(QStringLiteral("<item page=\"%1\"> Strona:%1</item>").arg(data->PageCount())))
        << outline.toStdString();
}

TEST(PdfOutline, EntriesNestUnderTheirDocumentAndABadFileIsLeftAlone)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("trzy.pdf"));
    {
        // The painter is declared after the writer and so is destroyed first. Leaving the block
        // completes the file, which must happen before the outline is appended to it.
        QPdfWriter writer(file);
        QPainter p(&writer);
        for (int i = 0; i < 3; ++i) {
            // The writer already starts with a page, so a new one is asked for only before the
            // second and third.
            if (i)
                writer.newPage();
            p.drawText(100, 100, QStringLiteral("Strona %1").arg(i + 1));
        }
    }
    // Each entry holds a title, a page counted from 0 and a nesting depth. {"PIT/O", 2, 0} thus
    // becomes a top-level item for page 3, and the depth 1 entry after it goes into an outline of
    // its own beneath.
    const QVector<TPdfOutlineEntry> entries = {{QStringLiteral("PIT-37 Żółć"), 0, 0},
                                               {QStringLiteral(" Strona:1"), 0, 1},
                                               {QStringLiteral(" Strona:2"), 1, 1},
                                               {QStringLiteral("PIT/O"), 2, 0},
                                               {QStringLiteral(" Strona:1"), 2, 1}};
    QString error;
    ASSERT_TRUE(AppendPdfOutline(file, entries, &error)) << error.toStdString();
    const QString outline = pdfOutlineXml(file);
    if (outline.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString expected = QStringLiteral("<outline>\n<item page=\"1\">PIT-37 Żółć</item>\n<outline>\n"
                                            "<item page=\"1\"> Strona:1</item>\n<item page=\"2\"> Strona:2</item>\n"
                                            "</outline>\n<item page=\"3\">PIT/O</item>\n<outline>\n"
                                            "<item page=\"3\"> Strona:1</item>\n</outline>\n</outline>");
    EXPECT_EQ(outline, expected);

    const QString text = tmp.filePath(QStringLiteral("nie.pdf"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("to nie jest PDF");
    }
    // Content that is no PDF must be refused before anything is written, as the bytes read back
    // have to be unchanged.
    EXPECT_FALSE(AppendPdfOutline(text, entries, &error));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("to nie jest PDF"));
}

} // namespace
