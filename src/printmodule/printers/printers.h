#pragma once
// The printers the print module draws on: a printer of the system (CUPS
// through QPrinter) and the PDF printer (QPdfWriter). Both give a painter
// whose origin is the printable area's top-left corner, in device pixels.
// Printers are shared (std::shared_ptr) by the preview, the print document
// and the frame.
#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace orv::print {

// Lengths in 0.01 mm; lpx, lpy in pixels per inch (0: not computed).
struct TPrinterMargins {
    int LeftMarg = 0, TopMarg = 0, RightMarg = 0, BottomMarg = 0;
    int sheetWidth = 0, sheetHeight = 0, sheetAreaW = 0, sheetAreaH = 0;
    int lpx = 0, lpy = 0;
    bool operator==(const TPrinterMargins&) const = default;
};

// A landscape page told as the portrait sheet it lies on: sizes swapped,
// the left margin from the top one, the right from the bottom one.
TPrinterMargins TurnedToPortrait(const TPrinterMargins& landscape);

enum TPrinterCapability : unsigned { pcCopies = 1, pcOrientation = 2, pcCollation = 4 };
enum class TPrinterOrientation { poPortrait, poLandscape };

class TWEKT3LIBCustomPrinter {
public:
    virtual ~TWEKT3LIBCustomPrinter() = default;
    // The painter of the open page (null outside a document).
    virtual QPainter* Canvas() = 0;
    virtual unsigned Capabilities() const = 0;
    virtual bool Collate() const = 0;
    virtual void SetCollate(bool on) = 0;
    virtual int Copies() const = 0;
    virtual void SetCopies(int n) = 0;
    virtual QString ID() const = 0;
    virtual void SetID(const QString& id) = 0;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation o) = 0;
    // The settings as text (stored in profiles).
    virtual QByteArray PrinterData() const = 0;
    virtual void SetPrinterData(const QByteArray& data) = 0;
    virtual TPrinterMargins PrinterMargins() = 0;
    virtual QString DriverID() const = 0;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    // Whether printing may pause for the user to turn the paper.
    virtual bool PauseInclude() const = 0;
    virtual bool Printing() const = 0;
    // The printer's own settings dialog; null owner in tests.
    virtual bool SetupDialogExecute(void* owner) = 0;
    // Its settings copied into another printer.
    void AssignTo(TWEKT3LIBCustomPrinter& dest) const;
    QString Title;
    bool ICMode = false;
};
using PrinterPtr = std::shared_ptr<TWEKT3LIBCustomPrinter>;

// Hex text of bytes (two upper-case digits a byte) and back; a bad digit
// pair reads as 0.
QByteArray BytesToHex(const QByteArray& bytes);
QByteArray HexToBytes(const QByteArray& hex);

// The installed printers by name, the default one first when there is one.
QStringList SystemPrinterNames();

class TWEKT3LIBPrinter : public TWEKT3LIBCustomPrinter {
public:
    // The system's default printer (none when there is no printer).
    TWEKT3LIBPrinter();
    ~TWEKT3LIBPrinter() override;
    QPainter* Canvas() override;
    unsigned Capabilities() const override;
    bool Collate() const override;
    void SetCollate(bool on) override;
    int Copies() const override;
    void SetCopies(int n) override;
    QString ID() const override;
    void SetID(const QString& id) override;
    TPrinterOrientation Orientation() const override;
    void SetOrientation(TPrinterOrientation o) override;
    // Our own key=value lines: printer, paper, orientation, duplex, colour,
    // resolution, copies, collate.
    QByteArray PrinterData() const override;
    void SetPrinterData(const QByteArray& data) override;
    TPrinterMargins PrinterMargins() override;
    QString DriverID() const override;
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    bool PauseInclude() const override { return true; }
    bool Printing() const override;
    bool SetupDialogExecute(void* owner) override;
    QPrinter& Printer() { return *FPrinter; }
    // The printer's setup dialog, installed by the user interface.
    static inline bool (*SetupDialog)(QPrinter& printer, void* owner) = nullptr;

private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    TPrinterMargins FMargins;
};

class TWEKT3LIBPDFPrinter : public TWEKT3LIBCustomPrinter {
public:
    TWEKT3LIBPDFPrinter();
    ~TWEKT3LIBPDFPrinter() override;
    QPainter* Canvas() override;
    unsigned Capabilities() const override { return pcOrientation; }
    bool Collate() const override { return false; }
    void SetCollate(bool) override {}
    int Copies() const override { return 1; }
    void SetCopies(int) override {}
    QString ID() const override { return FID; }
    void SetID(const QString& id) override { FID = id; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation o) override;
    QByteArray PrinterData() const override;
    void SetPrinterData(const QByteArray& data) override;
    TPrinterMargins PrinterMargins() override;
    QString DriverID() const override { return QStringLiteral("300"); }
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    bool PauseInclude() const override { return false; }
    bool Printing() const override { return FPrinting; }
    bool SetupDialogExecute(void* owner) override;

    bool AutoLaunch = false;
    bool OpenFolderAfterSave = true;
    bool SendEmail = false;
    bool TempFolderPDF = true;
    QString FolderPDF;
    QString FileNameMask;
    // The set name, or the name of the file being or last written.
    QString PDFFileName() const { return FPDFFileName.isEmpty() ? FCurrentFile : FPDFFileName; }
    void SetPDFFileName(const QString& name) { FPDFFileName = name; }
    // The page of a system printer taken over (kept while it can be read).
    void SetSourcePrinter(TWEKT3LIBCustomPrinter& source);
    // Back to the PDF's own page.
    void ClearSourcePrinter()
    {
        FUsePrinter = false;
        FComputed = {};
    }
    bool UsePrinter() const { return FUsePrinter; }
    // The stored page settings (0.01 mm), portrait.
    TPrinterMargins StoredSettings() const { return FStored; }
    void SetStoredSettings(const TPrinterMargins& m);
    // The name the next document would get in folder at the time given.
    static QString NextFileName(const QString& folder, const QDateTime& when);
    // The settings dialog, installed by the user interface.
    static inline bool (*SetupDialog)(TWEKT3LIBPDFPrinter& printer, void* owner) = nullptr;

private:
    void startPage();
    QString resolveFileName();
    QString FID = QStringLiteral("WPPDFPrinter");
    QString FPDFFileName, FCurrentFile, FPrinterID, FPrinterDriverID;
    QByteArray FSourceData;
    TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
    TPrinterMargins FStored;
    TPrinterMargins FComputed;
    bool FUsePrinter = false;
    bool FPrinting = false;
    // The PDF is made in memory and written once whole at the end.
    QByteArray FPdfBytes;
    std::unique_ptr<QBuffer> FPdfSink;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
};

// Names the PDF just written and offers to open its folder; says so when
// the desktop cannot open it.
void TellWherePDFWent(const QString& file);

} // namespace orv::print
