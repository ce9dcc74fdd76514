#pragma once
// The working area of a document window: the set of returns
// (TFrame_FormulWindow) with its widgets. One tab per document shown,
// each with its page view and edit manager; beside them the tree of the
// set's forms over the page icons; the page, box and zoom selectors and
// the command tool bar; the error panel under the pages and the status
// line. Commands that other parts of the program carry out go through
// FormulWindowHooks().
//
// Opening a set: OpenDoc(fileName) reads a data file, NewSet(definitions)
// starts a new set; Set() is the set itself for everything else.
#include "docwindow/formulwindow.h"
#include "docwindow/window/undolist.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class TApliParams;
class TFormulEditManager;
class TFormulErrPanel;
class TFormulScrollBox;
class TFormulWindowEditing;

class TFormulWindowFrame : public QWidget {
public:
    // params: the parameters store the window reads and writes (none in
    // some tests: defaults then).
    explicit TFormulWindowFrame(TApliParams* params = nullptr, QWidget* parent = nullptr);
    ~TFormulWindowFrame() override;

    TFrame_FormulWindow& Set() { return *m_set; }
    TFormulWindowEditing& Editing() { return *m_editing; }
    TApliParams* Params() const { return m_params; }

    // --- documents and tabs ---
    // Reads a data file as the new set; false when it was not read.
    bool OpenDoc(const QString& fileName, bool noSaveQuery);
    // A new set of the definition files (e.g. "PIT37_20.AFDef").
    void NewSet(const QStringList& definitionFiles);
    int TabCount() const;
    TFormulData* TabDocument(int i) const;
    TFormulScrollBox* TabView(int i) const;
    int CurrentTab() const;
    QString TabCaption(int i) const;
    QVector<TFormulData*> TabOrder() const;
    TFormulScrollBox* FormulWindow() const { return FormulWindow0; }
    TFormulData* FormulData() const { return FormulData0; }
    TFormulEditManager* FormulEditManager() const { return FormulEditManager0; }
    bool GoFormulWindow(TFormulData* doc);
    TFormulScrollBox* FindWindowByFormulData(const TFormulData* doc) const;
    void SelectTab(int i);
    void TabControlChange();
    // After documents were added, removed or attached: tab order, captions,
    // tree and the tab shown.
    void DocumentsChanged();
    void SortTabs();
    void UpdateCaptions();
    void UpdateTree();
    QTreeWidget* FormTree() const { return tree_formul; }
    void UpdateStatus(bool numbered);
    QString StatusBarText() const;
    bool StopEdit();

    // --- navigation and zoom ---
    QComboBox* PagesSelector() const { return l_Pages; }
    QComboBox* FieldsSelector() const { return l_Fields; }
    QComboBox* ScaleSelector() const { return l_Scale; }
    void UpdatePagesCombo();
    void SelectCurrentPageItem();
    void PrevPage();
    void NextPage();
    void UpdateFieldsCombo();
    void GoToSelectedField();
    // The edited box shown in the box selector.
    void UpdateFieldSelector();
    void FillScaleCombo();
    void UpdateScaleSelector();
    void ScaleChosen(int index);
    void SetUserScale(double x);
    double UserScale() const { return FUserScale; }
    void ZoomIn();
    void ZoomOut();
    void AdjustWidth();
    int ColCount() const { return FColCount; }
    void SetColCount(int n);
    void Activated();

    // --- page icons ---
    bool IconsVisible() const;
    void SetIconsVisible(bool on);
    int IconsPos() const { return FIconsPos; }
    void SetIconsPos(int pos);
    // The icons in a tool window of their own ("W osobnym oknie").
    bool IconsToWindow() const { return bool(m_iconForm); }
    void SetIconsToWindow(bool on);
    QWidget* IconForm() const { return m_iconForm; }
    void UpdateIconFormCaption();
    TFormulScrollBox* IconWindow() const { return m_iconView; }
    void UpdateIconView();
    // A click at a point of the icon view (its viewport's coordinates).
    void IconClick(QPoint atViewport);

    // --- box descriptions in balloons ("Opisy pól") ---
    bool FieldsHints() const;
    void SetFieldsHints(bool on);

    // --- undo ---
    TUndoList& UndoList() { return m_undo; }
    void AddUndo(const QString& caption, TUndoKind kind);
    void ClearUndo();
    void Undo();
    void Redo();

    // --- deferred actions ---
    // Runs the action when the event loop comes back: 1 refresh, 2 call
    // method, 3 error test before printing, 4 field function of the box,
    // 5 adding machine, 7 button states, 8 icons to their width, 10 field
    // tool bar of the open editor; other codes do nothing.
    void PostFrameAction(int action, std::function<void()> method = {}, TFormulField* box = nullptr);
    void RefreshControls();
    void MenuUpdate(bool allWindows);
    void UpdateMenuStates();
    // The pop-up menu of the page views: the edit menu's items (cutting,
    // pasting and deleting only where the box may be typed in), then the
    // form menu's, copied afresh each time it opens.
    QMenu* FormulMenu = nullptr;
    void FormulMenuPopup();

    // --- document commands ---
    bool Modified() const;
    void SetModified(bool on);
    bool ReadOnly() const { return m_set->ReadOnly; }
    void SetReadOnly(bool on);
    bool CalcAllErrors() const { return m_set->CalcAllErrors; }
    void SetCalcAllErrors(bool on);
    void CalcDoc(bool allErrors);
    void SetUpperCaseDoc(bool on);
    void SetNoCalc(bool lock);
    void DeleteDocument();
    void DisconnectSubForm();
    void CloseAllDocuments();
    bool CanOpenPrint(TFormulData* fd, bool showMessage, QString* errorText = nullptr);
    // The user goes back to mend errors: the panel is refreshed and shown
    // at a readable height with hidden entries too, and its list focused.
    void ShowErrors();
    // The window may ask about and run the update check.
    bool AutoUpdateActive() const { return FAutoUpdateActive; }
    void SetAutoUpdateActive(bool on);
    bool TabsVisible() const { return FTabsVisible; }
    void SetTabsVisible(bool on);
    bool Save(bool saveAs);
    void OpenFunction();
    // "Dołącz": the host's command when it gives one, else AddDataFiles;
    // one undo step either way.
    void AddDocuments();
    // Data files chosen by the user added to the set, its new documents
    // marked changed and the whole set checked; false when none was chosen.
    bool AddDataFiles();
    // The chooser of several files to open (title, starting folder, filter);
    // the file dialog unless the host sets another.
    std::function<QStringList(const QString&, const QString&, const QString&)> OnChooseFiles;
    void NewWindow();

    // A menu item by its object name ("menu_UndoData", "m_ZoomIn" …).
    QAction* Action(const QString& name) const;
    QMenuBar* MenuBar() const { return m_menuBar; }
    QStatusBar* StatusBar() const { return m_statusBar; }
    TFormulErrPanel* ErrPanel() const { return m_errPanel; }

    // Every frame of the program, oldest first.
    static const std::vector<TFormulWindowFrame*>& FormulWindowList();

    std::function<void()> OnChangeFormuls;
    std::function<void()> OnCloseAllDoc;
    std::function<void(const QString& fileName)> OnLoadFileError;
    std::function<void(bool& modified)> OnGetModified;
    std::function<void(QWidget* form)> OnOpenNewWindow;
    std::function<void()> OnParamsUse;
    // "Zapisz" / "Zapisz jako" of a host that saves itself: true when it did.
    std::function<bool(bool saveAs)> OnSaveCommand;
    // The key of the update query (the host's; none: no check).
    std::function<void(QString& key)> OnGetInfoactURL;

    // The window's font from "FontName", "FontSize", "FontStyle".
    void UpdateFont();
    // Changed program settings applied to this window.
    void ApliParamsUse();
    // The settings dialog applied: every window takes them, and one update
    // check starts when the automatic check was off before and is on now.
    static void ApliParamsUseAll(bool wasAutoUpdate, TApliParams* params);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void updateEditMenu();
    void buildToolBars();
    QAction* addAction(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                       bool checkable = false);
    void createView(TFormulData* doc);
    void removeView(TFormulData* doc);
    void syncTabsVisibility();
    void frameAction(int action, const std::function<void()>& method, TFormulData* doc, const QString& symbol,
                     const QString& subSymbol);
    void storeScale(double scale);
    void zoomBy(int direction);
    void giveFocusBack();
    void restoreUndo(int index);
    void afterRestore();
    void updateViewMenu();
    void applyIconsLayout();
    void iconMenu(QPoint at);
    void setParam(const QString& key, const QVariant& value);
    QVariant param(const QString& key) const;

    TApliParams* m_params;
    std::unique_ptr<TFrame_FormulWindow> m_set;
    std::unique_ptr<TFormulWindowEditing> m_editing;
    TUndoList m_undo;

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_viewMenu = nullptr;
    QList<QAction*> ViewMenuList;
    QToolBar* tb_Buttons = nullptr;
    QToolBar* tb_GoToPage = nullptr;
    QToolBar* tb_GoToField = nullptr;
    QToolBar* tb_Scale = nullptr;
    QComboBox* l_Pages = nullptr;
    QComboBox* l_Fields = nullptr;
    QComboBox* l_Scale = nullptr;
    QTabBar* TabControl = nullptr;
    QStackedWidget* m_viewStack = nullptr;
    QSplitter* sp_Icon = nullptr;
    QSplitter* p_Icon = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTreeWidget* tree_formul = nullptr;
    TFormulScrollBox* m_iconView = nullptr;
    TFormulErrPanel* m_errPanel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusLabel = nullptr;

    std::vector<TFormulScrollBox*> m_tabViews; // in tab order
    TFormulScrollBox* FormulWindow0 = nullptr;
    TFormulData* FormulData0 = nullptr;
    TFormulEditManager* FormulEditManager0 = nullptr;
    bool NoClick_l_Pages = false;
    bool NoClick_L_Scale = false;
    bool m_destroying = false;
    bool FTabsVisible = true;
    bool FAutoUpdateActive = true;
    bool FIconsVisible = true;
    QPointer<QWidget> m_iconForm;
    bool FModified = false;
    double FUserScale = 100;
    int FColCount = 1;
    int FIconsPos = 1;
    int m_iconsWidth = 170;
    QString l_FieldsMemText;
    QPoint m_iconPress;
    QTimer UndoTimer;
    QTimer Timer2;
};

} // namespace orv
