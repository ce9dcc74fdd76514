#pragma once
// The help window "Pomoc": pages of help archives, loose files or texts the
// program makes. Many may be open; a request for a page of an archive
// reuses the window that shows that archive, and a link into another
// archive opens that one in its own window.
#include <QPointer>
#include <QWidget>

namespace orv {

class TFormPlacementStore;
class TFrame_HTML;

class TForm_HTML : public QWidget {
public:
    explicit TForm_HTML(QWidget* owner = nullptr);
    ~TForm_HTML() override;
    TFrame_HTML* HTML() const { return m_html; }
    QWidget* ParentControl() const { return m_parent; }
    void SetParentControl(QWidget* w) { m_parent = w; }
    // The target the last request named.
    QString Target;
    void Print();

    static const QList<TForm_HTML*>& OpenWindows();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Keeps where the window stood for the next one.
    void closeEvent(QCloseEvent* e) override;

private:
    // Where the last help window stood, kept per user.
    static TFormPlacementStore placementStore();
    bool followLink(const QString& url, const QString& target);
    TFrame_HTML* m_html;
    QPointer<QWidget> m_parent;
};

// The first open window showing that archive (".hta" names) or, for any
// other name, the first showing no archive.
TForm_HTML* FindHelpWindow(const QString& fileName);
// Opens `page` of the archive or file at `bookmark` and shows the window.
TForm_HTML* ShowHelpTopic(QWidget* owner, const QString& fileName, const QString& page,
                          const QString& bookmark = QString(), bool noHelpDoc = false, bool noCopy = false,
                          bool noPrint = false, const QString& target = QString());
TForm_HTML* ShowHelpHTMLString(QWidget* parentControl, const QString& html, const QString& bookmark = QString(),
                               bool noHelpDoc = true);
// Not shown; the caller shows and frees it.
TForm_HTML* CreateHelpHTMLWindow(QWidget* parentControl, const QString& caption, const QString& html,
                                 const QString& bookmark = QString(), bool noHelpDoc = true);

// "Pomoc do programu": the start page of our help archive "pomoc.hta"; when
// it cannot be shown, the message that help is not available.
bool ShowProgramHelp(QWidget* owner);
// The update history beside the program (its "hist.hta", else "hist.htm");
// without one, the message that there is none.
bool ShowUpdateHistory(QWidget* owner);

} // namespace orv
