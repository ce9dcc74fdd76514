#pragma once
// Reading a written PDF back the way a person checks a printout: its words
// with their places (pdftotext -bbox) and its pages as pictures at 254 dpi,
// where one pixel is 0.1 mm, the unit of the form layouts.
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace orv::test {

inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Message boxes answered and kept.
struct RecordingPrompts : UserPrompts {
    QStringList texts;
    int answer = id::No;
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        return answer;
    }
};

// Nothing is opened or mailed from a test; the calls are kept.
struct RecordingLauncher : ShellLauncher {
    QList<QUrl> opened;
    QList<std::pair<QString, QStringList>> started;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started.push_back({program, arguments});
        return true;
    }
};

// A word of a page and its box in 0.1 mm from the sheet's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

inline QList<PdfWord> pdfWords(const QString& pdf, int page)
{
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    constexpr double kUnitsPerPoint = 254.0 / 72.0;
    QList<PdfWord> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.push_back({m.captured(5), QRectF(a * kUnitsPerPoint, b * kUnitsPerPoint)});
    }
    return out;
}

inline std::optional<PdfWord> firstWord(const QList<PdfWord>& words, const QString& text, int skip = 0)
{
    for (const PdfWord& w : words)
        if (w.text == text && skip-- == 0)
            return w;
    return std::nullopt;
}

// One page drawn at 254 dpi in grey: pixel (x, y) is the sheet at x, y in 0.1 mm.
struct PdfPicture {
    QImage image;

    static PdfPicture of(const QString& pdf, int page)
    {
        QTemporaryDir dir;
        const QString prefix = dir.filePath(QStringLiteral("p"));
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                             QStringLiteral("-singlefile"), QStringLiteral("-png"), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                                             prefix});
        return {QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8)};
    }

    bool ink(int x, int y, int below = 160) const
    {
        return image.valid(x, y) && image.constScanLine(y)[x] < below;
    }
    // The longest unbroken run of ink along a row, as (start, length).
    std::pair<int, int> longestRun(int y, int below = 160) const
    {
        std::pair<int, int> best{0, 0};
        int start = -1;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && ink(x, y, below)) {
                if (start < 0)
                    start = x;
            } else if (start >= 0) {
                if (x - start > best.second)
                    best = {start, x - start};
                start = -1;
            }
        }
        return best;
    }
    // The longest run of ink on any row of the page.
    std::pair<int, int> longestRunOnPage(int below = 160) const
    {
        std::pair<int, int> best{0, 0};
        for (int y = 0; y < image.height(); ++y) {
            const auto r = longestRun(y, below);
            if (r.second > best.second)
                best = r;
        }
        return best;
    }
    // Whether a row between top and bottom has ink all the way from x1 to x2.
    bool inkedAcross(int x1, int x2, int top, int bottom) const
    {
        for (int y = top; y <= bottom; ++y) {
            bool whole = true;
            for (int x = x1; x <= x2 && whole; ++x)
                whole = ink(x, y);
            if (whole)
                return true;
        }
        return false;
    }
    // Whether a column within two pixels of x has ink down most of top..bottom.
    bool inkedDown(int x, int top, int bottom) const
    {
        for (int dx = -2; dx <= 2; ++dx) {
            int n = 0;
            for (int y = top; y <= bottom; ++y)
                n += ink(x + dx, y) ? 1 : 0;
            if (n * 10 >= (bottom - top + 1) * 8)
                return true;
        }
        return false;
    }
};

} // namespace orv::test
