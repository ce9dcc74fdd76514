#pragma once
// TForm_FormWindow: the top-level document window around one frame. It
// owns the caption (the file or the set, the product, the window's number
// among several, the read-only mark), the window's own keys, the save
// question on closing, and the list of open document windows.
//
// TFormFontManager gives the program's other windows the interface font
// the user chose ("FontName2", "FontSize2", "FontStyle2").
#include "docwindow_ui/window/formulwindowframe.h"
#include "foundation/platform/appmessages.h"
#include "foundation_ui/orvform.h"

#include <QFont>

#include <functional>
#include <typeindex>
#include <vector>

namespace orv {

// The document window's Ctrl keys, which its window sees before any of its
// controls: Ctrl+A the adding machine, Ctrl+N the note, Ctrl+O every error,
// and with printAndSave Ctrl+P and Ctrl+S. True when the key was one of
// them (a disabled item then does nothing).
bool WindowCtrlKey(QWidget* window, TFormulWindowFrame& frame, QObject* receiver, QEvent* event, bool printAndSave);

class TForm_FormWindow : public TORVForm, public TAppMessageHandler {
public:
    explicit TForm_FormWindow(TApliParams* params = nullptr, QWidget* owner = nullptr);
    ~TForm_FormWindow() override;

    TFormulWindowFrame& FormulWindowFrame() { return *m_frame; }
    TFrame_FormulWindow& Set() { return m_frame->Set(); }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);
    // Saving is the host's: closing asks nothing, "Zapisz" only tells OnSaveData.
    bool NoSaveQuery = false;
    std::function<void(QString& caption)> OnGetCaption;
    std::function<void(bool saveAs)> OnSaveData;

    void UpdateCaption();
    static void UpdateAllCaptions();
    // Every document window, oldest first.
    static const std::vector<TForm_FormWindow*>& FormWindowList();

    bool appMessage(QObject* receiver, QEvent* event) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TFormulWindowFrame* m_frame;
    bool FReadOnly = false;
    bool NextShow = false;
    bool m_destroying = false;
};

class TFormFontManager {
public:
    // The manager takes the program's form-creation hook (and calls the
    // one that was there before).
    TFormFontManager();
    ~TFormFontManager();
    void Update(const TApliParams* params);
    void AssignToForm(QWidget* form);
    void AddExclude(QWidget* form);
    void AddExcludeClass(const std::type_info& formClass);
    const QFont& Font() const { return m_font; }
    bool IsUpdate = false;

private:
    std::function<void(QWidget*)> ocf;
    QFont m_font;
    std::vector<QWidget*> excludeList;
    std::vector<std::type_index> excludeClassList;
};

// The single manager, made on first use.
TFormFontManager& FormFontManager();

} // namespace orv
