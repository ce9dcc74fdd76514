#pragma once
// The print module as a host drives it: register print definitions, make a
// set of documents, fill each document's fields with the texts to print and
// open the print window. The module asks the host back, through IFeedBack,
// for definitions it does not know and for stored print settings.
//
// Objects are shared: a set keeps its main object alive, a document its
// set, a field its document.
#include "printmodule/frame/printerframe.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orv::afi2 {
class TAFI2Formuls;
class TAFI2FormulData;
class TAFI2FormulDefinition;
class TAFI2CustomFieldData;
}

namespace orv::print {

class TMain;

// The host's side. Data kinds 1 to 3 pass as they are, any other as 0.
class TPrintWindow;

class IFeedBack {
public:
    virtual ~IFeedBack() = default;
    virtual bool LoadData(const QString& dataID, int dataType, QString& data) = 0;
    virtual bool SaveData(const QString& dataID, int dataType, const QString& data) = 0;
    virtual bool DeleteData(const QString& dataID, int dataType) = 0;
    // Asked for a definition the module does not know; the host hands its
    // text to RegisterFormsDefinitionsFromData of main.
    virtual bool RegisterFormDefinition(TMain& main, const QString& formSymbol) = 0;
    // Asked when the user closes the print window (false keeps it open),
    // and told when it is gone.
    virtual bool PrintWindowCloseQuery(TPrintWindow&) { return true; }
    virtual void PrintWindowClosed(TPrintWindow&) {}
};

class TSetForms;
class TForm;
class TField;
class TPrintWindow;

class TMain : public std::enable_shared_from_this<TMain> {
public:
    explicit TMain(std::shared_ptr<IFeedBack> events) : FEvents(std::move(events)) {}
    // A handle the host gave goes with its main object; one the module made stays.
    ~TMain();
    TMain(const TMain&) = delete;
    TMain& operator=(const TMain&) = delete;
    std::shared_ptr<TSetForms> NewSetForms();
    // The window handle of the module's application: the host's, or one the
    // module made when it first showed its window; a different handle is
    // then refused (false, error 4).
    static quintptr GetApplicationHandle();
    bool SetApplicationHandle(quintptr handle);
    // Gives the module's application a handle of its own when it has none.
    static void EnsureApplicationHandle();
    // Lines "code=text", each once.
    const QStringList& Errors() const { return FErrors; }
    // Every definition element found in the text; answers how many were new.
    int RegisterFormsDefinitionsFromData(const QString& data);
    // Definitions are never read from a file named by the host.
    int RegisterFormsDefinitionsFromFile(const QString&) { return 0; }
    int FormDefinitionCount() const { return int(FFormDefs.size()); }
    // Empty outside 0 .. count - 1.
    QString Get_FormDefinitionSymbols(int index) const;
    QString FormDefinitionVersion(int index) const;
    IFeedBack* Events() const { return FEvents.get(); }
    void SetEvents(std::shared_ptr<IFeedBack> events) { FEvents = std::move(events); }
    // The registered version of a symbol (case ignored); false when none.
    bool FindDefinition(const QString& symbol, QString* version, bool askHost);
    // A new definition object of symbol and version, or null.
    afi2::TAFI2FormulDefinition* LoadDefinition(const QString& symbol, const QString& version, bool askHost);

private:
    // "SYMBOL=VERSION" upper-cased to the whole text registered.
    QMap<QString, QString> FFormDefs;
    std::shared_ptr<IFeedBack> FEvents;
    QStringList FErrors;
};

// The main object of the module, made on the first call and kept; each call
// hands the host's callback over anew.
std::shared_ptr<TMain> FormORVMainInterface(std::shared_ptr<IFeedBack> events);
// Drops the main object (program end, tests).
void ReleaseFormORVMain();

class TSetForms : public std::enable_shared_from_this<TSetForms> {
public:
    explicit TSetForms(std::shared_ptr<TMain> main);
    ~TSetForms();
    // Null for a symbol the module has, and can get, no definition of.
    std::shared_ptr<TForm> NewForm(const QString& formSymbol);
    std::shared_ptr<TPrintWindow> NewPrintWindow();
    afi2::TAFI2Formuls& Formuls() { return *FFormuls; }
    TMain& Main() { return *FMain; }
    const QStringList& Errors() const { return FErrors; }
    // The document object of a document of the set (a new one when the
    // host let its own go); null for an ID the set has not.
    std::shared_ptr<TForm> FormByID(const QString& formulDataID);

private:
    std::vector<std::weak_ptr<TForm>> FForms;
    std::shared_ptr<TMain> FMain;
    std::unique_ptr<afi2::TAFI2Formuls> FFormuls;
    QStringList FErrors;
};

class TForm : public std::enable_shared_from_this<TForm> {
public:
    TForm(std::shared_ptr<TSetForms> set, const QString& symbol, const QString& id);
    QString GetFormSymbol() const { return FFormSymbol; }
    const QString& ID() const { return FID; }
    QString GetTitle() const;
    void SetTitle(const QString& t);
    QString GetTitleShort() const;
    void SetTitleShort(const QString& t);
    // A field object even for a symbol the document has not; it then
    // answers empty values and changes nothing.
    std::shared_ptr<TField> Get_Field(const QString& symbol);
    std::shared_ptr<TSetForms> Get_MainSetForms() const { return FSetForms; }
    afi2::TAFI2FormulData* Data() const;

private:
    std::shared_ptr<TSetForms> FSetForms;
    QString FFormSymbol, FID;
};

class TField {
public:
    TField(std::shared_ptr<TForm> form, afi2::TAFI2CustomFieldData* data) : FForm(std::move(form)), FFieldData(data) {}
    bool Exists() const { return FFieldData != nullptr; }
    QVariant GetFieldValue() const;
    void SetFieldValue(const QVariant& v);
    QString GetVisibleText() const;
    void SetVisibleText(const QString& t);
    QColor GetColor() const;
    void SetColor(const QColor& c);
    QString GetFontName() const;
    void SetFontName(const QString& name);
    bool GetFontBold() const;
    void SetFontBold(bool on);
    bool GetFontItalic() const;
    void SetFontItalic(bool on);
    QString Symbol() const;
    std::shared_ptr<TForm> Get_MainForm() const { return FForm; }
    // The value as a date ("dd-mm-yyyy"); empty, with error 1, for a value
    // that is no date-time number.
    QString GetAsDateTime();
    // "dd-mm-yyyy" with an optional "hh:mm:ss"; a text that does not read
    // leaves the value and adds error 1.
    void SetAsDateTime(const QString& text);
    // Lines "code=text", each once.
    const QStringList& Errors() const { return FErrors; }

private:
    void addError(int code, const QString& text);
    std::shared_ptr<TForm> FForm;
    afi2::TAFI2CustomFieldData* FFieldData;
    QStringList FErrors;
};

class TPrintWindow : public std::enable_shared_from_this<TPrintWindow> {
public:
    explicit TPrintWindow(std::shared_ptr<TSetForms> set) : FSetForms(std::move(set)) {}
    // Shows the print window (modal with a non-zero flag); without a user
    // interface the default action runs at once. A failed direct run is
    // shown to the user and sets IsCancel.
    void Show(bool modal);
    int GetDefaultAction() const { return FDefaultAction; }
    void SetDefaultAction(int action);
    QString GetPrintTitle() const { return FPrintTitle; }
    void SetPrintTitle(const QString& title);
    QString GetPDFDir() const { return FPDFDir; }
    void SetPDFDir(const QString& dir);
    void* ParentWindow = nullptr;
    // 0 without waiting, 1 modal, 2 inside the parent window, 4 the main
    // button's action at once without a window; 0 while no parent is set.
    int GetShowMode() const { return ParentWindow ? FShowMode : 0; }
    void SetShowMode(int mode) { FShowMode = mode; }
    // Shows by the show mode.
    void ShowByMode();
    bool GetIsCancel() const { return FIsCancel; }
    // The frame of the window, made on first use with its settings routed
    // to the host.
    TPrinterFrameState& Frame();
    TSetForms& SetForms() { return *FSetForms; }
    // The document the printer frame shows (null on "Wszystkie"); a choice
    // made before the frame exists waits for it.
    std::shared_ptr<TForm> Get_Selectedform();
    void Set_Selectedform(const std::shared_ptr<TForm>& form);

    // The window of the user interface: shows it and answers the frame's
    // cancel flag. Installed by printmodule_ui; none runs the action at once.
    static inline std::function<bool(TPrintWindow& window, bool modal)> ShowWindow;

private:
    std::shared_ptr<TSetForms> FSetForms;
    std::unique_ptr<TPrinterFrameState> FFrame;
    void applySelected();
    QString FSelectedID;
    int FDefaultAction = dpa_Print;
    int FShowMode = 0;
    QString FPrintTitle, FPDFDir;
    bool FIsCancel = true;
};

// The text made ready for registering: leading blank lines dropped, and an
// XML declaration of UTF-8 on the first line cut away up to "<root>".
QString PrepareAFI2Text(QString text);

} // namespace orv::print
