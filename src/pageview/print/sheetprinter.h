#pragma once
// The printer the built-in print path draws sheets on: a document of
// pages with a canvas, the device's resolution, paper and printable area.
// TPdfSheetPrinter writes a PDF file; tests log sheets through their own.
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPdfWriter;
class QPrinter;

namespace orv {

class TSheetPrinter {
public:
    virtual ~TSheetPrinter() = default;
    QString Title;

    virtual bool BeginDoc() = 0;
    virtual bool NewPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    virtual bool Aborted() const = 0;
    // Valid between BeginDoc and EndDoc.
    virtual QPainter* Canvas() = 0;

    virtual int Dpi() const = 0;
    // The whole paper and its printable part, in device pixels (the
    // printable part's top-left is the physical offset).
    virtual QSize PaperSize() const = 0;
    virtual QRect PageRect() const = 0;
    // Where the canvas's origin lies on the paper, in device pixels (the
    // canvases here start at the paper's corner).
    virtual QPoint CanvasOrigin() const { return {}; }
    // Colours the device shows; -1 for more than 8 bits a pixel.
    virtual int NumColors() const { return -1; }
    // False for a printer that cannot print (not installed or inactive).
    virtual bool Valid() const { return true; }
    // A printer never begun serves as an information context: what is
    // drawn here reaches no paper (null: it takes no drawing).
    virtual QPainter* InfoCanvas() { return nullptr; }
};

// A PDF file of A4 (or the given) paper at the given resolution. Ending a
// document and beginning the next, as a sheet that waits asks for, goes on
// in the same file; the file is written when the last document ends.
class TPdfSheetPrinter : public TSheetPrinter {
public:
    TPdfSheetPrinter(QString fileName, int dpi = 300, QSizeF paperMm = QSizeF(210, 297));
    ~TPdfSheetPrinter() override;

    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPrinting; }
    bool Aborted() const override { return FAborted; }
    QPainter* Canvas() override { return FPrinting ? &FPainter : nullptr; }
    int Dpi() const override { return FDpi; }
    QSize PaperSize() const override;
    QRect PageRect() const override { return QRect(QPoint(0, 0), PaperSize()); }
    // Writes the file of what was printed; false when it cannot be.
    bool Finish();

private:
    QString FFileName;
    int FDpi;
    QSizeF FPaperMm;
    std::unique_ptr<QPdfWriter> FWriter;
    QPainter FPainter;
    bool FPrinting = false, FAborted = false, FPageOpen = false;
};

// A printer of the system (CUPS) by its name; each document is a job.
class TQtSheetPrinter : public TSheetPrinter {
public:
    explicit TQtSheetPrinter(const QString& printerName, int copies = 1, int orientation = 0);
    ~TQtSheetPrinter() override;

    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPainter.isActive(); }
    bool Aborted() const override { return FAborted; }
    QPainter* Canvas() override { return FPainter.isActive() ? &FPainter : nullptr; }
    int Dpi() const override;
    QSize PaperSize() const override;
    QRect PageRect() const override;
    int NumColors() const override;
    bool Valid() const override;

private:
    std::unique_ptr<QPrinter> FPrinter;
    QPainter FPainter;
    bool FAborted = false;
};

} // namespace orv
