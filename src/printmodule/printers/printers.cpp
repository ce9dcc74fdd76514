/*
 * Puts pages on paper through QPrinter or into a PDF through QPdfWriter, behind one printer
 * interface. A caller sets title, orientation or stored settings, calls BeginDoc, paints on
 * Canvas, calls NewPage between pages and finishes with EndDoc; Canvas is null outside that span.
 * Settings travel as hex-encoded key=value lines, written by PrinterData and read back by
 * SetPrinterData. Page geometry is worked out on first request in PrinterMargins and cached, with
 * lpx at 0 marking an empty cache, so a setter that changes the page must clear it. The PDF side
 * keeps its page in portrait form and turns it only when asked for margins.
 */
#include "printmodule/printers/printers.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/safefile.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cmath>

namespace orv::print {

namespace {

// Rounds to the nearest integer, where a plain int conversion would cut: 20999.7 gives 21000, not
// 20999.
int roundInt(double v) { return int(std::lround(v)); }

// key=value lines into a map; later keys win.
QHash<QString, QString> readLines(const QString& text)
{
    QHash<QString, QString> out;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
        // Only the first '=' splits, so a value may hold more of them: "a=b=c" gives key a and
        // value "b=c". A line without '=' or with nothing before it is dropped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            out.insert(line.left(eq), line.mid(eq + 1));
    }
    return out;
}

// Leaves value as it was when the key is missing or its text is not a number, so callers pass in
// the current setting as the fallback.
void readInt(const QHash<QString, QString>& m, const QString& key, int& value)
{
    bool ok = false;
    const int v = m.value(key).toInt(&ok);
    if (ok)
        value = v;
}

// Doubles inner quotes and wraps the text in quotes, so a comma inside a file name does not end
// the item: a"b,c becomes "a""b,c".
QString quotedCommaItem(QString s)
{
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

} // namespace

void TWEKT3LIBCustomPrinter::AssignTo(TWEKT3LIBCustomPrinter& dest) const
{
    // The data goes first because reading it can itself set copies, collation and orientation. The
    // setters after it bring over copies and collation even when the target is another printer and
    // skipped them in the data. Title and ICMode are not copied.
    dest.SetPrinterData(PrinterData());
    dest.SetCopies(Copies());
    dest.SetCollate(Collate());
    dest.SetOrientation(Orientation());
}

QByteArray BytesToHex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

QByteArray HexToBytes(const QByteArray& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2);
    // Takes two digits a step; an odd digit left at the end is ignored, so "414" gives the single
    // byte 0x41.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const int v = QByteArray(hex.constData() + i, 2).toInt(&ok, 16);
        out.append(char(ok ? v : 0));
    }
    return out;
}

QStringList SystemPrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString def = QPrinterInfo::defaultPrinterName();
    // Moves the default printer to the front without listing it twice. A default that is not among
    // the available names is not added.
    if (!def.isEmpty() && names.removeAll(def) > 0)
        names.prepend(def);
    return names;
}

// --- the system printer ---------------------------------------------------------------

TWEKT3LIBPrinter::TWEKT3LIBPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull())
        FPrinter->setPrinterName(def.printerName());
    // A4 is the size asked for at the start, whatever the printer's own default paper;
    // SetPrinterData or the setup dialog may change it later.
    FPrinter->setPageSize(QPageSize(QPageSize::A4));
}

TWEKT3LIBPrinter::~TWEKT3LIBPrinter()
{
    // An active painter has to end while its QPrinter still exists. FPainter is declared after
    // FPrinter for the same reason: members are destroyed in reverse order.
    if (FPainter && FPainter->isActive())
        FPainter->end();
}

// The pointer stays owned by the printer and dies in EndDoc, so callers must fetch it anew for
// each document.
QPainter* TWEKT3LIBPrinter::Canvas() { return FPainter && FPainter->isActive() ? FPainter.get() : nullptr; }

unsigned TWEKT3LIBPrinter::Capabilities() const
{
    // Orientation is offered for every printer, while copies and collation come and go together:
    // the result is either 2 or 7.
    unsigned c = pcOrientation;
    if (FPrinter->supportsMultipleCopies())
        c |= pcCopies | pcCollation;
    return c;
}

bool TWEKT3LIBPrinter::Collate() const { return (Capabilities() & pcCollation) && FPrinter->collateCopies(); }

void TWEKT3LIBPrinter::SetCollate(bool on)
{
    if (Capabilities() & pcCollation)
        FPrinter->setCollateCopies(on);
}

int TWEKT3LIBPrinter::Copies() const { return (Capabilities() & pcCopies) ? FPrinter->copyCount() : 1; }

// A count below 1, or a printer that cannot make copies itself, leaves the setting unchanged;
// Copies then answers 1 for such a printer.
void TWEKT3LIBPrinter::SetCopies(int n)
{
    if ((Capabilities() & pcCopies) && n > 0)
        FPrinter->setCopyCount(n);
}

QString TWEKT3LIBPrinter::ID() const { return FPrinter->printerName(); }

void TWEKT3LIBPrinter::SetID(const QString& id)
{
    // A name the system does not know is replaced by an empty one. The cached margins belong to
    // the former printer and are cleared with it.
    FPrinter->setPrinterName(QPrinterInfo::printerInfo(id).isNull() ? QString() : id);
    FMargins = {};
}

TPrinterOrientation TWEKT3LIBPrinter::Orientation() const
{
    return FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
}

void TWEKT3LIBPrinter::SetOrientation(TPrinterOrientation o)
{
    FPrinter->setPageOrientation(o == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Turning the page changes sheet size and margins, so the cached ones no longer hold.
    FMargins = {};
}

QByteArray TWEKT3LIBPrinter::PrinterData() const
{
    // Copy count and collation are read straight from QPrinter, not through Copies and Collate,
    // which hide them when the printer lacks the capability. Hex keeps line breaks and commas out
    // of the result: "Printer=" becomes 5072696E7465723D.
    const QStringList lines{
        QStringLiteral("Printer=") + FPrinter->printerName(),
        QStringLiteral("Paper=") + FPrinter->pageLayout().pageSize().key(),
        QStringLiteral("Orientation=%1").arg(Orientation() == TPrinterOrientation::poLandscape ? 1 : 0),
        QStringLiteral("Duplex=%1").arg(int(FPrinter->duplex())),
        QStringLiteral("Color=%1").arg(FPrinter->colorMode() == QPrinter::Color ? 1 : 0),
        QStringLiteral("Copies=%1").arg(FPrinter->copyCount()),
        QStringLiteral("Collate=%1").arg(FPrinter->collateCopies() ? 1 : 0)};
    return BytesToHex(lines.join(QStringLiteral("\r\n")).toUtf8());
}

void TWEKT3LIBPrinter::SetPrinterData(const QByteArray& data)
{
    // Empty data must change nothing; without this return the missing Orientation key would turn
    // the page to portrait.
    if (data.isEmpty())
        return;
    const auto m = readLines(QString::fromUtf8(HexToBytes(data)));
    // Settings stored for another printer keep only what any printer takes.
    if (m.value(QStringLiteral("Printer")) == FPrinter->printerName()) {
        int duplex = int(FPrinter->duplex());
        readInt(m, QStringLiteral("Duplex"), duplex);
        // The number comes from stored text, so it is checked against the enum's ends before the
        // cast; one out of range keeps the present duplex mode.
        if (duplex >= int(QPrinter::DuplexNone) && duplex <= int(QPrinter::DuplexShortSide))
            FPrinter->setDuplex(QPrinter::DuplexMode(duplex));
        // Only an explicit "0" selects grey; a missing key means colour. Collation below works the
        // other way: only "1" turns it on.
        FPrinter->setColorMode(m.value(QStringLiteral("Color")) == u"0" ? QPrinter::GrayScale : QPrinter::Color);
        int copies = FPrinter->copyCount();
        readInt(m, QStringLiteral("Copies"), copies);
        SetCopies(copies);
        SetCollate(m.value(QStringLiteral("Collate")) == u"1");
    }
    // The paper is looked up among the sizes this printer supports, so a stored size it does not
    // have leaves the current one in place.
    for (const QPageSize& size : QPrinterInfo::printerInfo(FPrinter->printerName()).supportedPageSizes())
        if (size.key() == m.value(QStringLiteral("Paper")))
            FPrinter->setPageSize(size);
    // Comes last because SetOrientation also clears FMargins, which a new page size has just made
    // stale.
    SetOrientation(m.value(QStringLiteral("Orientation")) == u"1" ? TPrinterOrientation::poLandscape
                                                                  : TPrinterOrientation::poPortrait);
}

TPrinterMargins TWEKT3LIBPrinter::PrinterMargins()
{
    // A real resolution is never 0, so a nonzero lpx means the cache is filled.
    if (FMargins.lpx != 0)
        return FMargins;
    TPrinterMargins m;
    m.lpx = FPrinter->logicalDpiX();
    m.lpy = FPrinter->logicalDpiY();
    // paperRect is the whole sheet and pageRect its printable part. Both come in millimetres, and
    // times 100 gives the 0.01 mm unit: 210 mm becomes 21000.
    const QRectF paper = FPrinter->paperRect(QPrinter::Millimeter);
    const QRectF page = FPrinter->pageRect(QPrinter::Millimeter);
    m.sheetWidth = roundInt(paper.width() * 100);
    m.sheetHeight = roundInt(paper.height() * 100);
    m.sheetAreaW = roundInt(page.width() * 100);
    m.sheetAreaH = roundInt(page.height() * 100);
    m.LeftMarg = roundInt(page.left() * 100);
    m.TopMarg = roundInt(page.top() * 100);
    // Taken as the remainder, not rounded by itself, so that margins and area add up exactly to
    // the sheet: width 21000, area 20153 and left 423 leave 424 on the right.
    m.RightMarg = m.sheetWidth - m.sheetAreaW - m.LeftMarg;
    m.BottomMarg = m.sheetHeight - m.sheetAreaH - m.TopMarg;
    FMargins = m;
    return m;
}

QString TWEKT3LIBPrinter::DriverID() const
{
    return QPrinterInfo::printerInfo(FPrinter->printerName()).makeAndModel();
}

void TWEKT3LIBPrinter::BeginDoc()
{
    FPrinter->setDocName(Title);
    // In ICMode no painter is made and no job starts, so Canvas stays null and Printing stays
    // false; NewPage skips the printer as well.
    if (ICMode)
        return;
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FPrinter.get())) {
        // Dropped before the throw, so a failed start leaves no document behind and EndDoc has
        // nothing to finish.
        FPainter.reset();
        throw Exception(QStringLiteral("Nie można rozpocząć drukowania na drukarce \"%1\".").arg(FPrinter->printerName()));
    }
}

void TWEKT3LIBPrinter::EndDoc()
{
    // Ending the painter completes the print job. Without an open document both steps do nothing,
    // so an extra call does no harm.
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
}

void TWEKT3LIBPrinter::NewPage()
{
    if (!ICMode && !FPrinter->newPage())
        throw Exception(QStringLiteral("Nie można rozpocząć nowej strony wydruku."));
}

bool TWEKT3LIBPrinter::Printing() const { return FPainter && FPainter->isActive(); }

bool TWEKT3LIBPrinter::SetupDialogExecute(void* owner)
{
    // With no dialog installed the answer is false, the same as when the user cancels.
    if (!SetupDialog || !SetupDialog(*FPrinter, owner))
        return false;
    // The dialog may have changed printer, paper or orientation, so the margins are computed
    // again.
    FMargins = {};
    return true;
}

// --- the PDF printer ---------------------------------------------------------------------

TWEKT3LIBPDFPrinter::TWEKT3LIBPDFPrinter()
{
    // Our canvas places text by whole device pixels, so the PDF is drawn
    // finer than a screen's pixels.
    FStored.lpx = FStored.lpy = 300;
    // A4 in portrait, 210 by 297 mm in units of 0.01 mm. The printable area is left at 0 here
    // because PrinterMargins derives it.
    FStored.sheetWidth = 21000;
    FStored.sheetHeight = 29700;
    // A PDF has no unprintable edge: the whole sheet is its printable area,
    // so a page defined as the full A4 sheet keeps its true size.
    FStored.LeftMarg = FStored.TopMarg = FStored.RightMarg = FStored.BottomMarg = 0;
}

TWEKT3LIBPDFPrinter::~TWEKT3LIBPDFPrinter()
{
    // Stops painting while the writer is alive. The file is written only in EndDoc, so a document
    // abandoned here leaves none.
    if (FPainter && FPainter->isActive())
        FPainter->end();
}

QPainter* TWEKT3LIBPDFPrinter::Canvas() { return FPainter && FPainter->isActive() ? FPainter.get() : nullptr; }

void TWEKT3LIBPDFPrinter::SetOrientation(TPrinterOrientation o)
{
    FOrientation = o;
    // The cached geometry is for the former orientation; FStored stays portrait and needs no
    // change.
    FComputed = {};
}

// Expects a portrait page. Sheet sizes of 0 and resolutions of 0 or less are replaced by defaults
// later, in PrinterMargins, and not in FStored itself.
void TWEKT3LIBPDFPrinter::SetStoredSettings(const TPrinterMargins& m)
{
    FStored = m;
    FComputed = {};
}

TPrinterMargins TWEKT3LIBPDFPrinter::PrinterMargins()
{
    if (FComputed.lpx != 0)
        return FComputed;
    TPrinterMargins g;
    // The fallback to 300 also keeps the result's lpx above 0, which the cache test above relies
    // on.
    g.lpx = FStored.lpx > 0 ? FStored.lpx : 300;
    g.lpy = FStored.lpy > 0 ? FStored.lpy : 300;
    const int w = FStored.sheetWidth ? FStored.sheetWidth : 21000;
    const int h = FStored.sheetHeight ? FStored.sheetHeight : 29700;
    // Exact reverse of TurnedToPortrait: a stored 21000 by 29700 sheet with left 300 and top 500
    // becomes 29700 by 21000 with left 500 and top 300.
    if (FOrientation == TPrinterOrientation::poLandscape) {
        g.sheetWidth = h;
        g.sheetHeight = w;
        g.LeftMarg = FStored.TopMarg;
        g.TopMarg = FStored.LeftMarg;
        g.RightMarg = FStored.BottomMarg;
        g.BottomMarg = FStored.RightMarg;
    } else {
        g.sheetWidth = w;
        g.sheetHeight = h;
        g.LeftMarg = FStored.LeftMarg;
        g.TopMarg = FStored.TopMarg;
        g.RightMarg = FStored.RightMarg;
        g.BottomMarg = FStored.BottomMarg;
    }
    // Computed from sheet and margins in either orientation; the area fields held in FStored are
    // ignored.
    g.sheetAreaW = g.sheetWidth - g.LeftMarg - g.RightMarg;
    g.sheetAreaH = g.sheetHeight - g.TopMarg - g.BottomMarg;
    FComputed = g;
    return g;
}

QByteArray TWEKT3LIBPDFPrinter::PrinterData() const
{
    QStringList lines{QStringLiteral("lpx=%1").arg(FStored.lpx),
                      QStringLiteral("lpy=%1").arg(FStored.lpy),
                      QStringLiteral("Width=%1").arg(FStored.sheetWidth),
                      QStringLiteral("Height=%1").arg(FStored.sheetHeight),
                      QStringLiteral("MargLeft=%1").arg(FStored.LeftMarg),
                      QStringLiteral("MargTop=%1").arg(FStored.TopMarg),
                      QStringLiteral("MargRight=%1").arg(FStored.RightMarg),
                      QStringLiteral("MargBottom=%1").arg(FStored.BottomMarg),
                      QStringLiteral("AutoLaunch=%1").arg(AutoLaunch ? 1 : 0),
                      QStringLiteral("OpenFolder=%1").arg(OpenFolderAfterSave ? 1 : 0),
                      QStringLiteral("SendEmail=%1").arg(SendEmail ? 1 : 0),
                      QStringLiteral("Orientation=%1").arg(FOrientation == TPrinterOrientation::poLandscape ? 1 : 0),
                      QStringLiteral("TempFolder=%1").arg(TempFolderPDF ? 1 : 0),
                      QStringLiteral("FolderPDF=") + FolderPDF,
                      QStringLiteral("FileNameMask=") + FileNameMask};
    if (FUsePrinter)
        lines << QStringLiteral("UsePrinter=1") << QStringLiteral("PrinterID=") + FPrinterID
              << QStringLiteral("PrinterDriverID=") + FPrinterDriverID;
    // Hex digits contain no comma, so the first comma in the result marks where the source
    // printer's own data begins. SetPrinterData splits there.
    QByteArray out = BytesToHex(lines.join(QStringLiteral("\r\n")).toUtf8());
    if (FUsePrinter)
        out += ',' + FSourceData;
    return out;
}

void TWEKT3LIBPDFPrinter::SetPrinterData(const QByteArray& data)
{
    const qsizetype comma = data.indexOf(',');
    // Without a comma the whole text is the PDF's own part. Empty data is not skipped: it gives
    // portrait and default switches, while the numeric page settings keep their values.
    const auto m = readLines(QString::fromUtf8(HexToBytes(comma < 0 ? data : data.left(comma))));
    FOrientation = m.value(QStringLiteral("Orientation")) == u"1" ? TPrinterOrientation::poLandscape
                                                                   : TPrinterOrientation::poPortrait;
    readInt(m, QStringLiteral("lpx"), FStored.lpx);
    readInt(m, QStringLiteral("lpy"), FStored.lpy);
    readInt(m, QStringLiteral("Width"), FStored.sheetWidth);
    readInt(m, QStringLiteral("Height"), FStored.sheetHeight);
    readInt(m, QStringLiteral("MargLeft"), FStored.LeftMarg);
    readInt(m, QStringLiteral("MargTop"), FStored.TopMarg);
    readInt(m, QStringLiteral("MargRight"), FStored.RightMarg);
    readInt(m, QStringLiteral("MargBottom"), FStored.BottomMarg);
    AutoLaunch = m.value(QStringLiteral("AutoLaunch")) == u"1";
    SendEmail = m.value(QStringLiteral("SendEmail")) == u"1";
    // A missing key counts as on here and for OpenFolder, matching the defaults of the two
    // members; the other switches need an explicit "1".
    TempFolderPDF = !m.contains(QStringLiteral("TempFolder")) || m.value(QStringLiteral("TempFolder")) == u"1";
    OpenFolderAfterSave = !m.contains(QStringLiteral("OpenFolder")) || m.value(QStringLiteral("OpenFolder")) == u"1";
    FolderPDF = m.value(QStringLiteral("FolderPDF"));
    FileNameMask = m.value(QStringLiteral("FileNameMask"));
    FUsePrinter = m.value(QStringLiteral("UsePrinter")) == u"1";
    if (FUsePrinter) {
        FPrinterID = m.value(QStringLiteral("PrinterID"));
        FPrinterDriverID = m.value(QStringLiteral("PrinterDriverID"));
        if (comma >= 0)
            FSourceData = data.mid(comma + 1);
    }
    // Both the page and the orientation may have changed above.
    FComputed = {};
}

TPrinterMargins TurnedToPortrait(const TPrinterMargins& landscape)
{
    TPrinterMargins m = landscape;
    std::swap(m.sheetWidth, m.sheetHeight);
    std::swap(m.sheetAreaW, m.sheetAreaH);
    // Read from landscape and not from m, whose left margin is already overwritten when the top
    // one needs it. Left 500 and top 300 become left 300 and top 500.
    m.LeftMarg = landscape.TopMarg;
    m.TopMarg = landscape.LeftMarg;
    m.RightMarg = landscape.BottomMarg;
    m.BottomMarg = landscape.RightMarg;
    return m;
}

void TWEKT3LIBPDFPrinter::SetSourcePrinter(TWEKT3LIBCustomPrinter& source)
{
    try {
        FPrinterID = source.ID();
        FPrinterDriverID = source.DriverID();
        // FOrientation, FStored and FUsePrinter are set only from here on, after the calls that
        // might throw have returned, so a failing source leaves the former page in force.
        TPrinterMargins m = source.PrinterMargins();
        FSourceData = source.PrinterData();
        FOrientation = source.Orientation();
        // FStored must be portrait. PrinterMargins turns it back through FOrientation, so the
        // landscape page comes out as the source reported it.
        if (FOrientation == TPrinterOrientation::poLandscape)
            m = TurnedToPortrait(m);
        FStored = m;
        FUsePrinter = true;
        FComputed = {};
    } catch (const std::exception&) {
        // A printer that cannot be read leaves the PDF's own page.
    }
}

QString TWEKT3LIBPDFPrinter::NextFileName(const QString& folder, const QDateTime& when)
{
    // Swaps the colon and the space for letters, since a colon is not allowed in file names on
    // every system: 14:07 ends the stamp as g14m07.
    const QString stamp = when.toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                              .replace(u':', u'm')
                              .replace(u' ', u'g');
    const QDir dir(folder);
    QString name = dir.filePath(QStringLiteral("PDFFormul_%1.PDF").arg(stamp));
    // The first name has no number; if it is taken, (2), (3) and so on are tried until one is
    // free.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("PDFFormul_%1(%2).PDF").arg(stamp).arg(n));
    return name;
}

QString TWEKT3LIBPDFPrinter::resolveFileName()
{
    // A name set by the caller wins over the folder settings and gets no number, so an existing
    // file of that name is replaced in EndDoc.
    if (!FPDFFileName.isEmpty()) {
        const QFileInfo fi(FPDFFileName);
        const QString name = fi.absoluteFilePath();
        QDir().mkpath(fi.absolutePath());
        return name;
    }
    // A PDF made only to be mailed also goes to a temporary folder, even with TempFolderPDF off;
    // EndDoc deletes it under the same three conditions.
    QString folder;
    // A temporary file goes into a folder of our own (mode 0700), never
    // straight into the shared temporary folder under a name others can guess.
    if (TempFolderPDF || (SendEmail && !AutoLaunch && !OpenFolderAfterSave))
        folder = CreatePrivateTempFolder(QStringLiteral("orvpi-pdf"));
    else
        folder = FolderPDF;
    // Catches an empty name from either branch before mkpath, whose error message would otherwise
    // name a blank folder.
    if (folder.isEmpty())
        throw Exception(QStringLiteral("Nie można utworzyć folderu dla pliku PDF."));
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Nie można utworzyć folderu %1.").arg(folder));
    return NextFileName(folder, QDateTime::currentDateTime());
}

void TWEKT3LIBPDFPrinter::startPage()
{
    const TPrinterMargins g = PrinterMargins();
    // PrinterMargins has already swapped the sides for landscape, so the layout is declared
    // portrait in both cases; passing Landscape would turn the page twice. Dividing by 100 gives
    // millimetres.
    const QPageSize size(QSizeF(g.sheetWidth / 100.0, g.sheetHeight / 100.0), QPageSize::Millimeter);
    const QMarginsF margins(g.LeftMarg / 100.0, g.TopMarg / 100.0, g.RightMarg / 100.0, g.BottomMarg / 100.0);
    FWriter->setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
}

void TWEKT3LIBPDFPrinter::BeginDoc()
{
    // Comes first so that a folder error is thrown before any writer or buffer is set up.
    FCurrentFile = resolveFileName();
    // A leftover writer points into the old buffer, so it goes before the bytes are cleared and
    // the buffer is replaced.
    FWriter.reset();
    FPdfBytes.clear();
    FPdfSink = std::make_unique<QBuffer>(&FPdfBytes);
    FPdfSink->open(QIODevice::WriteOnly);
    FWriter = std::make_unique<QPdfWriter>(FPdfSink.get());
    // QPdfWriter has a single resolution for both directions, so lpx serves for both. It and the
    // page layout are set before the painter begins, because that opens the first page.
    FWriter->setResolution(PrinterMargins().lpx);
    FWriter->setTitle(Title);
    FWriter->setCreator(userPrompts().applicationTitle());
    startPage();
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get())) {
        // Released from the user down to what it uses: painter, writer, buffer. FPrinting is still
        // false, so a later EndDoc does nothing.
        FPainter.reset();
        FWriter.reset();
        FPdfSink.reset();
        throw Exception(QStringLiteral("Nie można zapisać pliku PDF %1.").arg(FCurrentFile));
    }
    // The painter's origin is the corner of the printable area, so the clip starts at 0,0 and
    // takes only that area's size: about 2480 by 3508 pixels for A4 at 300 without margins.
    FPainter->setClipRect(QRect(QPoint(0, 0), FWriter->pageLayout().paintRectPixels(FWriter->resolution()).size()));
    FPrinting = true;
}

void TWEKT3LIBPDFPrinter::NewPage()
{
    if (!FWriter)
        return;
    // The writer applies a layout to pages begun after it is set, so it must precede newPage; an
    // orientation changed between pages takes effect this way.
    startPage();
    FWriter->newPage();
}

void TWEKT3LIBPDFPrinter::EndDoc()
{
    if (!FPrinting)
        return;
    // Cleared before the steps that can throw, so the printer does not count as printing after a
    // failed save and a second EndDoc returns at once.
    FPrinting = false;
    if (FPainter && FPainter->isActive())
        FPainter->end();
    // The order matters: the writer finishes its output into the buffer when it goes, so FPdfBytes
    // is complete only after the painter and the writer are gone.
    FPainter.reset();
    FWriter.reset();
    FPdfSink.reset();
    const QString file = FCurrentFile;
    // Whole or not at all: a full disk leaves an earlier file of that name.
    QString why;
    // An empty result counts as a failure too; why then stays empty and the shorter message is
    // thrown.
    const bool written = !FPdfBytes.isEmpty() && SafeWriteFile(file, FPdfBytes, &why);
    FPdfBytes.clear();
    if (!written)
        throw Exception(why.isEmpty() ? QStringLiteral("Nie udało się zapisać pliku PDF %1.").arg(file)
                                      : QStringLiteral("Nie udało się zapisać pliku PDF %1: %2").arg(file, why));
    const QString folder = QFileInfo(file).absolutePath();
    // True only when the option is on and the opening worked; a failed opening therefore still
    // leads to the message below.
    const bool folderShown = OpenFolderAfterSave && ShellOpen(folder);
    const bool fileShown = AutoLaunch && ShellOpen(file);
    // Where no viewer or file manager answers the user must still learn
    // where the PDF went.
    if (!SendEmail && !folderShown && !fileShown)
        TellWherePDFWent(file);
    if (SendEmail) {
        // The mail program reads its own copy, kept until the program ends.
        const bool sent = SendMapiMail(QString(), QString(), Title,
                                       QStringLiteral("To jest plik PDF z formularzem utworzony programem \"%1\".")
                                           .arg(userPrompts().applicationTitle()),
                                       quotedCommaItem(file));
        Q_UNUSED(sent); // a failure was shown to the user by the hand-over
        // Mail was the only purpose of the file, so it is not kept; with a folder or viewer asked
        // for it must stay.
        if (!OpenFolderAfterSave && !AutoLaunch)
            QFile::remove(file);
    }
}

void TellWherePDFWent(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // Any answer but Yes ends here; the path has already been shown in the question itself.
    if (userPrompts().messageBox({QStringLiteral("Plik PDF zapisano jako:\n%1\n\nCzy otworzyć folder z tym plikiem?")
                                      .arg(QDir::toNativeSeparators(file)),
                                  QStringLiteral("Plik PDF"), mb::YesNo | mb::IconInformation}) != id::Yes)
        return;
    // If the folder cannot be opened, the message gives folder and file name so that the user can
    // find the PDF by hand.
    if (!ShellOpen(folder))
        userPrompts().messageBox({QStringLiteral("Nie można otworzyć folderu %1. Plik PDF jest w nim zapisany pod nazwą %2.")
                                      .arg(QDir::toNativeSeparators(folder), QFileInfo(file).fileName()),
                                  QStringLiteral("Plik PDF"), mb::Ok | mb::IconWarning});
}

// Answers false when no dialog has been installed, as if the user had cancelled.
bool TWEKT3LIBPDFPrinter::SetupDialogExecute(void* owner) { return SetupDialog && SetupDialog(*this, owner); }

} // namespace orv::print
