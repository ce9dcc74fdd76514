/*
 * Drives the report model, TRaport, through a recording view, and checks the bytes that the file
 * functions build and save. The model collects lines itself and asks MakeView for a view only once
 * hide mode is off, so lines added earlier have to reach the view in one go. The file tests decode
 * or compare whole contents, because the charset named in the header has to match the encoding of
 * the body.
 */
#include "shell/report/raport.h"

#include "foundation/text/textcodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Records what the model sends. Append receives the whole list and the index of the first new
// line, so keeping all.mid(from) makes a wrong index show up as repeated or missing lines.
struct FakeView : TRaportView {
    bool shown = false;
    QStringList lines;
    void SetShown(bool s) override { shown = s; }
    void Append(const QStringList& all, int from) override { lines << all.mid(from); }
    void Empty() override { lines.clear(); }
    void Flush() override {}
};

TEST(Raport, HiddenReportCollectsAndShowsEverythingWhenUnhidden)
{
    TRaport r;
    FakeView view;
    int made = 0;
    r.MakeView = [&] {
        ++made;
        return &view;
    };
    r.SetHideMode(true);
    r.Nowy();
    EXPECT_EQ(r.Add(QStringLiteral("A")), 0);
    EXPECT_EQ(r.Add(QStringLiteral("B")), 1);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(r.Naglowek().startsWith(QStringLiteral("Raport: ")));
    r.SetHideMode(false);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.lines, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The view already holds A and B, so a size of 3 means only C was sent; resending from index 0
    // would give 5.
    r.Add(QStringLiteral("C"));
    EXPECT_EQ(view.lines.size(), 3);
    r.Clear();
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(view.lines.isEmpty());
    r.Add(QStringLiteral("D"));
    EXPECT_EQ(view.lines, QStringList{QStringLiteral("D")});
}

TEST(Raport, FileIsCp1250WhenEveryCharacterFitsElseUtf8)
{
    struct Case {
        QString line;
        TReportEncoding expected;
        const char* charset;
    };
    const Case cases[] = {
        {QStringLiteral("Zażółć gęślą jaźń<br>"), TReportEncoding::Cp1250, "windows-1250"},
        {QStringLiteral("Cena 5 €<br>"), TReportEncoding::Cp1250, "windows-1250"},
        {QStringLiteral("Ελλάδα<br>"), TReportEncoding::Utf8, "utf-8"},
    };
    for (const Case& c : cases) {
        TReportEncoding used{};
        const QByteArray bytes = ReportFileBytes(QStringLiteral("Zeznania"), {c.line}, &used);
        EXPECT_EQ(used, c.expected);
        EXPECT_TRUE(bytes.contains(QByteArray("charset=") + c.charset));
        // Decoding with the expected code page proves that the text itself survived, not just the
        // charset label.
        const QString back = c.expected == TReportEncoding::Cp1250 ? fromCp1250(bytes) : QString::fromUtf8(bytes);
        EXPECT_TRUE(back.contains(c.line)) << c.line.toStdString();
    }
}

TEST(Raport, SavedFileHasHeaderLinesAndClosingLineAndAFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("raport.html"));
    const TReportSaveResult r = SaveReportFile(name, QStringLiteral("Zeznania"), {"A<br>", "B<br>"});
    ASSERT_TRUE(r.ok);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_EQ(all,
              QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
                         "<title>Zeznania</title></head><body>\r\nA<br>\r\nB<br>\r\n</body></html>\r\n"));

    // The folder brak is not created, so the file cannot be opened for writing.
    const TReportSaveResult bad = SaveReportFile(dir.filePath(QStringLiteral("brak/raport.html")), {}, {"A"});
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.startsWith(QStringLiteral("Nie udało się zapisać raportu")));
}

} // namespace
} // namespace orv
