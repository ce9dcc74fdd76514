#pragma once
// The printer frame without its widgets: the documents of a set, the
// chosen profile's printer, the pages to print and their arrangement on
// sheets, the options of a print, and the three actions (print, PDF file,
// PDF for mail). The window of printmodule_ui shows and edits it; the module
// runs it directly when no window is wanted.
#include "printmodule/arrange/pagessetup.h"
#include "printmodule/arrange/pagestoprint.h"
#include "printmodule/printers/printers.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace orv::afi2 {
class TAFI2Formuls;
}

namespace orv::print {

enum TDefaultPrintAction : int { dpa_Print = 0, dpa_CreatePDF = 1, dpa_CreatePDFAndEmail = 2 };

enum TDataTransferType : int {
    dtt_PrinterProfile = 0,
    dtt_FormulPrintSetup = 1,
    dtt_FormulFieldsCorrect = 2,
    dtt_WindowParam = 3
};
enum TDataTransferAction : int { dta_Load, dta_Save, dta_Delete };
using TDataTransferEvent =
    std::function<void(const QString& dataID, QByteArray& data, TDataTransferType type, TDataTransferAction action)>;

enum class TPrinterClass { Printer, PDFPrinter };

struct TRProfileInfo {
    QString Name;
    QString ID;
    QString PrinterID;
    TPrinterClass PrinterClass = TPrinterClass::Printer;
    bool Simple = false;
    bool Hide = false;
};

inline const QString kPDFProfileName = QStringLiteral("=> Do pliku PDF");
inline const QString kPDFPrinterID = QStringLiteral("WPPDFPrinter");

class TPrinterFrameState {
public:
    TPrinterFrameState();

    // --- the documents ---
    afi2::TAFI2Formuls* Formuls() const { return FFormuls; }
    // Builds the profile list, loads the chosen profile and its per-form
    // setups.
    void SetFormuls(afi2::TAFI2Formuls* formuls);
    // -1: every document ("Wszystkie").
    int FormulDataIndex() const { return FFormulDataIndex; }
    void SetFormulDataIndex(int index);
    QString PrintTitle;
    QString PDFDir;
    TDefaultPrintAction DefaultPrintAction = dpa_Print;
    bool IsCancel = true;

    // --- options ---
    bool DualPageMode() const { return FDualPageMode; }
    void SetDualPageMode(bool on);
    bool OddFirstPrint = false;
    bool EvenInReverseOrderPrint = false;
    bool StopAllPages = false;
    bool FormulsSeparate = true;
    bool AnyPagesArrange = false;
    int CopiesNum = 1;
    bool CopiesCollate = false;
    bool PDFAutoLaunch = false;
    bool PDFOpenFolder = true;
    // Comma text of the printed layers' symbols, each quoted.
    QString VisibleLayersSymbols;
    // Layers of the documents as symbol=caption.
    QStringList Layers() const;
    // The option boxes.
    void SetOddFirst(bool on);
    void SetEvenInReverseOrder(bool on);
    void SetStopAllPages(bool on);

    // --- profiles ---
    const std::vector<TRProfileInfo>& Profiles() const { return FProfiles; }
    int ProfileIndex() const { return FProfileIndex; }
    void SetProfileIndex(int index);
    QString ProfileID() const;
    void SetProfileID(const QString& id);
    void UpdatePrinters();
    QByteArray ProfileData() const;
    void SetProfileData(const QByteArray& data);
    QByteArray ProfileListData() const;
    void SetProfileListData(const QByteArray& data);
    void LoadProfileData();
    void SaveProfile();
    void SaveFormulPrintSetup();
    void ApplySettings();
    // A new user profile over the printer of a basic profile; its index.
    int AddUserProfile(const QString& name, const TRProfileInfo& basic);
    // Renames a user profile and puts it on the printer of a basic one.
    void EditUserProfile(int index, const QString& name, const TRProfileInfo& basic);
    // "Nowy <printer>", or "Nowy(1) <printer>" and so on while that name is taken.
    QString ProposedProfileName(const QString& printerName) const;
    // Deletes a user profile with everything stored for it; false for a
    // basic profile.
    bool DeleteProfile(int index);
    // "Resetuj ustawienia aktualnego profilu i formularzy": the chosen
    // profile's options back to their defaults and the stored sheet
    // settings of the documents (the chosen one, or all) dropped, in both
    // modes; the profile ends in single-page mode.
    void ResetProfileAndForms();
    // The printer of the chosen profile.
    PrinterPtr Printer() const { return FPrinter; }
    // Tests and the window may put any printer in place.
    void SetPrinter(PrinterPtr printer) { FPrinter = std::move(printer); }
    TDataTransferEvent OnDataTransfer;
    std::function<void()> OnApply;

    // --- pages ---
    int MaxPageNum() const;
    TPagesToPrint PagesToPrint();
    void SetPagesToPrint(const TPagesToPrint& pages);
    // The pages text as the user typed it; false (with the message shown)
    // for a text that does not read.
    bool ApplyPagesText(const QString& text);
    QString PagesText();
    void ArrangeOrderPages(bool always);
    // How the option boxes show the list: checked, unchecked, or grey when
    // the list follows no arrangement of theirs.
    enum class TBoxState { Unchecked, Checked, Grey };
    struct TArrangementBoxes {
        TBoxState OddFirst, EvenInReverseOrder, StopPages;
    };
    TArrangementBoxes ArrangementBoxes();
    // The sheets of the chosen pages.
    const TPagesSetup& NewPagesSetup(bool noDataLoad = false);
    void ClearNewPagesSetup() { FNewPagesSetup.Clear(); }
    TPagesSetup& BasicPagesSetup() { return FBasicPagesSetup[FDualPageMode ? 1 : 0]; }
    // Whether a document's print settings were changed since they were
    // stored (-1: the whole set); None when it has no settings yet.
    enum class TSetupState { None, Changed, Stored };
    TSetupState DocumentSetupState(int documentIndex);
    // The sheet the visible page prints on (-1 when none).
    int SheetOfPage(int pageIndex);
    // Sheet settings: the visible sheet, or all of them.
    void SetSheetAngle(int sheet, int angle, bool forAll);
    void SetSheetScale(int sheet, TPageScaleMethod method, double scale, bool forAll);
    // A scale typed in the scale box; false with a message for a text that
    // is not a positive number.
    bool ApplyScaleText(int sheet, const QString& text, bool forAll);
    void SetSheetShift(int sheet, QPoint mm, bool forAll);
    // Dual-page mode: the shift of the second page of the sheet's spread.
    void SetSecondPageShift(int sheet, QPoint mm);

    // --- actions ---
    // Each answers whether the action ran to its end; a failure is shown
    // to the user and answered false.
    bool Print();
    bool CreatePDF(bool email);
    bool RunDefaultAction();
    // Asks for a PDF file name (empty: cancelled); the window installs a
    // dialog, the default answers empty.
    std::function<QString(const QString& proposal)> OnAskPDFFileName;
    // Told when a print or PDF ran to its end (the window closes then).
    std::function<void()> OnActionDone;
    // Told before a pause for turning the paper, with the page.
    std::function<void(const TRPagesToPrint&)> OnStopBeforePrintPage;
    // The proposed name of a PDF file: the print title (signs a file name
    // cannot hold made blanks), else "PDF_" and the time; in the folder, or
    // in the user's documents folder when none is set.
    static QString ProposedPDFName(const QString& folder, const QDateTime& when, const QString& title = QString());

private:
    TPagesContext context() const;
    QString formSetupID(const QString& symbol) const;
    void loadFormulPrintSetup(TPagesSetup& setup, bool noDataLoad);
    void makePrinter(const TRProfileInfo& p);
    QString& pagesTextOf(const QString& symbol);
    QString chosenSymbol() const;
    void transfer(const QString& id, QByteArray& data, TDataTransferType type, TDataTransferAction action) const;
    bool runPDF(bool email);
    // Runs an action; a failure is shown under the caption and answered false.
    bool finish(const QString& failure, const std::function<bool()>& action);

    afi2::TAFI2Formuls* FFormuls = nullptr;
    int FFormulDataIndex = -1;
    bool FDualPageMode = false;
    std::vector<TRProfileInfo> FProfiles;
    int FProfileIndex = -1;
    QString FLastLoadProfileID;
    PrinterPtr FPrinter;
    TPagesToPrint FPagesToPrint;
    TPagesSetup FNewPagesSetup;
    TPagesSetup FBasicPagesSetup[2];
    // The pages texts per mode and form symbol, and the last stored ones.
    QHash<QString, QString> FPagesText[2], FPagesTextOld[2];
    TParyStron FParyStron;
};

} // namespace orv::print
