#pragma once
// A printer that logs what happens to it (each page an image) and prompts
// that answer every question, for the print tests.
#include "foundation/platform/userprompts.h"
#include "pageview/print/sheetprinter.h"

#include <QImage>
#include <QStringList>
#include <QVector>

#include <functional>

namespace orv::test {

// A printer of A4 at 100 dpi with a 5 mm unprintable edge that logs what
// happens to it; each page is an image.
struct LoggingPrinter : TSheetPrinter {
    QStringList* log;
    QVector<QImage>* sheets;
    QImage page;
    QPainter painter;
    bool printing = false, aborted = false;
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
