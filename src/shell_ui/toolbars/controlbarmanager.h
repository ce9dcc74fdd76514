#pragma once
// Tool bars that can be torn off into small tool windows and docked again,
// hidden and shown from a menu, and whose layout is kept in the parameters
// store between runs.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace orv {

class TApliParams;

// Moves one control into a floating tool window and back.
class TUniversalForm {
public:
    TUniversalForm(QWidget* child, QWidget* parent, const QString& caption);
    ~TUniversalForm();
    bool Active() const { return m_form != nullptr; }
    void SetActive(bool on);
    QWidget* ChildControl() const { return m_child; }
    QWidget* Form() const { return m_form; }
    QString Name() const;
    QString Caption;
    bool UsePosition = false;
    // The window's place while it floats (read from the window while it exists).
    QRect FormRect() const;
    void SetFormRect(const QRect& r) { m_formRect = r; }
    bool ChildVisibleOrg = true;
    QRect BoundRectOrg;
    // Keeps a window inside the screen.
    void ControlFormPosition();
    std::function<void()> OnDestroyForm;

private:
    void deactivate(bool freeForm);
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_form;
    QRect m_formRect;
    // Where a tool bar sat in its main window before it floated.
    int m_area = 0;
};

// Lays the docked tool bars of a window out in even rows: every bar in the
// top area gets the height of the tallest, rows and their order kept.
void AlignControlBarRows(QMainWindow* window);

class TControlBarManager {
public:
    // Every tool bar of `window` that is not a menu bar gets a tool window
    // and an entry in `menu`.
    TControlBarManager(QMainWindow* window, TApliParams& params, const QString& sectionName, QMenu* menu);
    ~TControlBarManager();

    void SaveParams();
    // Once; "RestoreSTD" set keeps the designed layout (and clears it).
    void LoadParams();
    void ConnectForForm(QWidget* control);
    void DisconnectFromForm(QWidget* control);
    QWidget* GetForm(QWidget* control) const;
    TUniversalForm* ItemByChildControl(QWidget* control) const;
    const QList<QAction*>& MenuActions() const { return m_actions; }
    QAction* RestoreAction() const { return m_restore; }
    // "W osobnym oknie": every docked tool bar together in one tool window.
    QAction* BarAction() const { return m_barAction; }
    bool BarFloating() const { return m_barForm != nullptr; }
    void SetBarFloating(bool on);
    QWidget* BarForm() const { return m_barForm; }
    // The name under which the whole bar's window is kept ("uf_" + it).
    QString BarName = QStringLiteral("ControlBar");
    // The whole bar's window caption.
    QString Caption;
    void RefreshMenuChecks();
    bool ParamLoaded() const { return m_loaded; }
    std::function<void(const QString& caption, const QString& text)> Tell;

private:
    QString key(const QString& name, const char* suffix) const { return name + QLatin1Char('_') + QLatin1String(suffix); }
    void write(const QString& name, const char* suffix, const QVariant& v);
    QVariant read(const QString& name, const char* suffix, const QVariant& def) const;
    QMainWindow* m_window;
    TApliParams& m_params;
    QString m_section;
    QList<QToolBar*> m_bars;
    std::vector<std::unique_ptr<TUniversalForm>> m_forms;
    QList<QAction*> m_actions;
    QAction* m_restore = nullptr;
    QAction* m_barAction = nullptr;
    bool m_loaded = false;
    // The whole bar while it floats: where each bar sat, the window's layout
    // state from before, and the window's place.
    struct TBarSlot {
        QPointer<QToolBar> bar;
        int area = 0;
        bool visible = true;
        bool lineBreak = false;
    };
    void dockBar(bool freeForm);
    std::vector<TBarSlot> m_barSlots;
    QByteArray m_stateBeforeFloat;
    QPointer<QWidget> m_barForm;
    QRect m_barRect;
};

} // namespace orv
