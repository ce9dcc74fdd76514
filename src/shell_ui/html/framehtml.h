#pragma once
// TFrame_HTML: an HTML view with its tool bar (print, close, back, next,
// find, larger, smaller) and context menu, showing pages of an HTA archive,
// loose files, in-memory files, resources or a text. Outside addresses go
// to the desktop; "cmd:" links call the registered commands, and only on
// the program's own pages.
#include "shell/html/htmlframemodel.h"

#include <QWidget>

class QMenu;
class QToolButton;
class QFrame;

namespace orv {

class HtmlView;

class TFrame_HTML : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_HTML(QWidget* parent = nullptr);
    ~TFrame_HTML() override;

    // FileName ".hta": the archive, page IndexFileName. A loose file sets
    // Path to its folder. Target is not used. Raises when the archive
    // cannot be read (the archive is then closed).
    bool OpenHTML(QWidget* sender, const QString& fileName, const QString& indexFileName,
                  const QString& bookmark = QString(), const QString& target = QString());
    bool OpenHTMLString(QWidget* sender, const QString& html, const QString& bookmark = QString());
    void CopyToClip();
    QString DocumentTitle() const;
    QString ActualLink() const;

    QString URL() const { return m_model.URL; }
    void SetURL(const QString& value);
    QString Path() const { return m_model.Path(); }
    void SetPath(const QString& path) { m_model.SetPath(path); }
    QString HTAFileName() const { return m_model.HTAFileName(); }
    void SetHTAFileName(const QString& value);
    QString Bookmark() const { return m_model.Bookmark; }
    void SetBookmark(const QString& b) { m_model.Bookmark = b; }
    bool NoHelpDoc() const { return m_model.NoHelpDoc; }
    void SetNoHelpDoc(bool v) { m_model.NoHelpDoc = v; }
    bool NoToolbar() const { return m_noToolbar; }
    void SetNoToolbar(bool v);
    bool NoCopy() const { return m_noCopy; }
    void SetNoCopy(bool v);
    bool NoPrint() const { return m_noPrint; }
    void SetNoPrint(bool v);
    void SetStringList(const QStringList& lines) { m_model.SetStringList(lines); }

    THTMLFrameModel& Model() { return m_model; }
    HtmlView* Viewer() const { return m_viewer; }
    // The close button; the host window wires it.
    QToolButton* CloseButton() const { return m_close; }

    // A link the frame does not handle itself; true when the host did.
    std::function<bool(const QString& url, const QString& target)> OnUnhandledLink;
    // Runs before a "cmd:" link: the host may take it (true) first.
    std::function<bool(const QString& url)> OnCommandLink;

    // The link rules without a click (the view's handler calls it).
    bool FollowLink(const QString& url, const QString& target);

    void Zoom(int points);
    void Find();
    void Print();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateButtons();
    void showMainFrame();

    THTMLFrameModel m_model;
    HtmlView* m_viewer = nullptr;
    QFrame* m_toolbar = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_find = nullptr;
    QToolButton* m_larger = nullptr;
    QToolButton* m_smaller = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_menuPrev = nullptr;
    QAction* m_menuNext = nullptr;
    QAction* m_menuCopy = nullptr;
    QAction* m_menuPrint = nullptr;
    QAction* m_menuPrintSep = nullptr;
    bool m_noToolbar = false;
    bool m_noCopy = false;
    bool m_noPrint = false;
    QString m_lastFind;
};

} // namespace orv
