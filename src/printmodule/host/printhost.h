#pragma once
// The document window's side of printing: the module found once per run,
// the callbacks it answers (stored printer settings, print definitions by
// project symbol), the hand-over of a return and its annexes with their
// visible texts, and the print command with its default action.
#include "printmodule/module/printmodule.h"

namespace orv {

class TApliParams;
class TFormulData;
class TFormulField;
class TFrame_FormulWindow;

namespace print {

class TFormORVFeedBack : public IFeedBack {
public:
    // params: where printer settings are kept (none: nothing is stored);
    // definitionDir: a folder whose <SYMBOL>.AFI2 files come before the
    // embedded definitions (the program's folder when empty).
    explicit TFormORVFeedBack(TApliParams* params, QString definitionDir = {});
    bool LoadData(const QString& dataID, int dataType, QString& data) override;
    bool SaveData(const QString& dataID, int dataType, const QString& data) override;
    bool DeleteData(const QString& dataID, int dataType) override;
    bool RegisterFormDefinition(TMain& main, const QString& formSymbol) override;

private:
    TApliParams* FParams;
    QString FDefinitionDir;
};

// The module's main interface, made with its feedback on first use.
std::shared_ptr<TMain> GetPrintModuleInterface(TApliParams* params = nullptr, const QString& definitionDir = {});

// The text a box prints with: squares without their first mark, the
// strike-out marks "!!X", "!!\" and "!!-", upper case where the document
// shows it; empty for check boxes and hidden boxes (print nothing) but a
// group of squares, whose marks print through its squares.
bool PrintedText(const TFormulField& field, const TFormulData& doc, QString& text);

// "W formularzu \"%s\" wykryto błędy" when a box of the document has an
// error worth going back for; else empty.
QString CanOpenPrintText(const TFormulData& doc);

// The documents handed over in one print operation.
struct TTransfer {
    TSetForms* Set = nullptr;
    bool CheckErrors = true;
    QVector<const TFormulData*> Done;
    QStringList ErrorTexts;
};
// One document, then its attachments and theirs, each once. Throws when
// the module has no definition for a document's form.
void TransferSetToPrintModule(const TFormulData& doc, TTransfer& t);

// The question about documents with errors (true: the user goes back).
bool AskGoBackToErrors(const QStringList& errorTexts);

// The document window's print command over its set: recalculates the
// active document with every check, hands it and its attachments to the
// module, asks about errors and opens the print window with the default
// action (0 print, 1 PDF file, 2 PDF for mail). 1 when the window was
// opened; -1 when the user went back to mend the errors; 0 otherwise, a
// failure always shown to the user.
// owner: the window the print window belongs to (a QWidget of the host).
int OpenFormORVPrint(TFrame_FormulWindow& frame, TFormulData* active, bool hide, bool checkErrors,
                     int defaultAction, TApliParams* params = nullptr, void* owner = nullptr);

} // namespace print
} // namespace orv
