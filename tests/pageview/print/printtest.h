#pragma once
// A printer that logs what happens to it (each page an image) and prompts
// that answer every question, for the print tests.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "pageview/definitionsource.h"
#include "pageview/print/sheetprinter.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>

namespace orv::test {

// Dark pixels of a part of a printed sheet (every second row and column).
inline int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); y += 2)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); x += 2)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// PIT-37 with the taxpayer's name typed, active; false when the build
// has no PIT-37 embedded.
inline bool LoadFilledPit37(TFormulData& doc)
{
    QString error;
    if (!LoadPageSource(doc, QStringLiteral("PIT37_20"), &error))
        return false;
    doc.FieldList.FieldBySymbol(QStringLiteral("11"), QString(), true)->SetValue(QStringLiteral("KOWALSKI"));
    doc.SetActive(true);
    return true;
}

// A printer of A4 at 100 dpi with a 5 mm unprintable edge that logs what
// happens to it; each page is an image.
struct LoggingPrinter : TSheetPrinter {
    QStringList* log;
    QVector<QImage>* sheets;
    QImage page;
    QPainter painter;
    bool printing = false, aborted = false;
    // Pages drawn into the printer as an information context, when set.
    int* infoDraws = nullptr;
    QImage infoPage = QImage(8, 8, QImage::Format_RGB32);
    QPainter infoPainter;
    LoggingPrinter(QStringList* l, QVector<QImage>* s) : log(l), sheets(s) {}
    ~LoggingPrinter() override { flush(); }
    void flush()
    {
        if (painter.isActive()) {
            painter.end();
            sheets->append(page);
        }
    }
    void start()
    {
        page = QImage(PaperSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        painter.begin(&page);
    }
    bool BeginDoc() override
    {
        *log << QStringLiteral("begin ") + Title.section(u'"', 1, 1);
        printing = true;
        start();
        return true;
    }
    bool NewPage() override
    {
        *log << QStringLiteral("page");
        flush();
        start();
        return true;
    }
    bool EndDoc() override
    {
        *log << QStringLiteral("end");
        flush();
        printing = false;
        return true;
    }
    void Abort() override
    {
        *log << QStringLiteral("abort");
        aborted = true;
        printing = false;
    }
    bool Printing() const override { return printing; }
    bool Aborted() const override { return aborted; }
    QPainter* Canvas() override { return printing ? &painter : nullptr; }
    int Dpi() const override { return 100; }
    QSize PaperSize() const override { return QSize(827, 1169); }
    QRect PageRect() const override { return QRect(20, 20, 787, 1129); }
    QPainter* InfoCanvas() override
    {
        if (!infoDraws)
            return nullptr;
        ++*infoDraws;
        if (!infoPainter.isActive())
            infoPainter.begin(&infoPage);
        return &infoPainter;
    }
};

// Answers every question OK, and may do something first.
struct AnsweringPrompts : UserPrompts {
    QStringList texts;
    std::function<void(const QString&)> onAsk;
    AnsweringPrompts() { setUserPrompts(this); }
    ~AnsweringPrompts() override { setUserPrompts(nullptr); }
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        if (onAsk)
            onAsk(r.text);
        return r.text.startsWith(QStringLiteral("Czy ")) ? id::Yes : id::Ok;
    }
};

} // namespace orv::test
