#pragma once
// HtmlView: what the program's HTML frames ask of an HTML viewer. Every
// page and picture is asked of the source handler, so pages come from the
// program's archives and memory, never straight from the disk. A frame-set
// page is shown by its "MAIN" frame (else its first frame): help documents
// are frame sets whose contents sit in that frame.
//
// CreateHtmlView makes the QTextBrowser behind it, owned by its Qt parent.
#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace orv {

class HtmlView {
public:
    // The bytes of an address; *own: the page is the program's own.
    using SourceHandler = std::function<QByteArray(const QString& address, bool* own)>;
    // A clicked link; true when the host handled it.
    using LinkHandler = std::function<bool(const QString& url, const QString& target)>;

    virtual ~HtmlView() = default;
    virtual QWidget* widget() = 0;

    virtual void setSourceHandler(SourceHandler handler) = 0;
    virtual void setLinkHandler(LinkHandler handler) = 0;

    // Loads an address through the source handler; "#anchor" scrolls.
    virtual void load(const QString& address) = 0;
    // Shows a text; its pictures still come from the source handler.
    virtual void setHtml(const QString& html) = 0;
    virtual void scrollToAnchor(const QString& anchor) = 0;
    // The address shown, empty for a text given by setHtml.
    virtual QString currentFile() const = 0;
    // Whether the page shown came from the program itself.
    virtual bool currentPageIsOwn() const = 0;
    virtual QString documentTitle() const = 0;
    virtual QString plainText() const = 0;

    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void clearHistory() = 0;

    virtual bool find(const QString& text, bool matchCase) = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelectable(bool selectable) = 0;
    // Changes the font size by points and shows the page again.
    virtual void zoom(int points) = 0;
    virtual int fontPointSize() const = 0;
    virtual void setDefaultFont(const QString& family, int pointSize) = 0;
    virtual int verticalPosition() const = 0;
    virtual void setVerticalPosition(int pos) = 0;
    virtual void print(QPrinter* printer) = 0;
    // Called whenever the history changes (back/forward availability).
    virtual void setHistoryChanged(std::function<void()> onChange) = 0;
};

HtmlView* CreateHtmlView(QWidget* parent);

} // namespace orv
