/*
 * Wraps a QTextBrowser so that the pages, style sheets and pictures it asks for come from a host
 * callback. Both load and an unclaimed link click end in setSource, which makes Qt call
 * loadResource; there the bytes are fetched, decoded and, for a frame set, replaced by one frame's
 * page. The same step records in m_own whether the page is the program's own, and setHtml sets
 * that flag itself. Set the source handler before the first load, since without it loadResource
 * returns nothing.
 */
#include "shell_ui/html/htmlview.h"

#include "foundation/text/textcodec.h"
#include "shell/html/htmlframemodel.h"

#include <QPrinter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace orv {

namespace {

class TextBrowserHtmlView final : public QTextBrowser, public HtmlView {
public:
    explicit TextBrowserHtmlView(QWidget* parent) : QTextBrowser(parent)
    {
        // With both flags off Qt does not follow a clicked link by itself; it just emits
        // anchorClicked, and onLink decides.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        // Qt applies a default style sheet to HTML set afterwards, so this comes before any page.
        document()->setDefaultStyleSheet(QStringLiteral("body { background: white; }"));
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { onLink(url); });
        connect(this, &QTextBrowser::historyChanged, this, [this] {
            if (m_historyChanged)
                m_historyChanged();
        });
    }

    QWidget* widget() override { return this; }
    void setSourceHandler(SourceHandler handler) override { m_source = std::move(handler); }
    void setLinkHandler(LinkHandler handler) override { m_link = std::move(handler); }
    void setHistoryChanged(std::function<void()> onChange) override { m_historyChanged = std::move(onChange); }

    void load(const QString& address) override
    {
        // Nothing to fetch: "#top" becomes the anchor "top" in the page already shown.
        if (address.startsWith(u'#')) {
            scrollToAnchor(address.mid(1));
            return;
        }
        setSource(QUrl(address), QTextDocument::HtmlResource);
    }
    void setHtml(const QString& html) override
    {
        // Text given here does not pass through loadResource as a page, so without this line the
        // flag would keep the previous page's value.
        m_own = true;
        QTextBrowser::setHtml(html);
    }
    void scrollToAnchor(const QString& anchor) override
    {
        // An empty name, as from a bare "#", means the top of the page.
        if (anchor.isEmpty())
            verticalScrollBar()->setValue(0);
        else
            QTextBrowser::scrollToAnchor(anchor);
    }
    QString currentFile() const override { return source().toString(); }
    bool currentPageIsOwn() const override { return m_own; }
    QString documentTitle() const override { return QTextBrowser::documentTitle(); }
    QString plainText() const override { return toPlainText(); }
    void back() override { backward(); }
    void forward() override { QTextBrowser::forward(); }
    bool canGoBack() const override { return isBackwardAvailable(); }
    bool canGoForward() const override { return isForwardAvailable(); }
    void clearHistory() override { QTextBrowser::clearHistory(); }
    bool find(const QString& text, bool matchCase) override
    {
        // Searches onward from the text cursor and selects the hit, so repeated calls step through
        // the matches; false at the end, without wrapping round.
        return QTextBrowser::find(text, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    }
    QString selectedText() const override { return textCursor().selectedText(); }
    void setSelectable(bool selectable) override
    {
        setTextInteractionFlags(selectable ? Qt::TextBrowserInteraction
                                           : Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    }
    void zoom(int points) override
    {
        // The new size lays the page out again and may move the bar, so its old value is put back.
        // For points = -2 this calls zoomOut(2).
        const int pos = verticalScrollBar()->value();
        if (points > 0)
            zoomIn(points);
        else
            zoomOut(-points);
        verticalScrollBar()->setValue(pos);
    }
    int fontPointSize() const override { return font().pointSize(); }
    void setDefaultFont(const QString& family, int pointSize) override
    {
        QFont f(family);
        if (pointSize > 0)
            f.setPointSize(pointSize);
        // fontPointSize reads the widget's font while pages are laid out in the document's, so
        // both are set.
        setFont(f);
        document()->setDefaultFont(f);
    }
    int verticalPosition() const override { return verticalScrollBar()->value(); }
    void setVerticalPosition(int pos) override { verticalScrollBar()->setValue(pos); }
    void print(QPrinter* printer) override { document()->print(printer); }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!m_source)
            return {};
        // The fragment is dropped, so "page.htm#part" asks the handler for "page.htm".
        const QString address = name.toString(QUrl::PrettyDecoded | QUrl::RemoveFragment);
        bool own = false;
        QByteArray bytes;
        // An exception must not travel through Qt's loading code: a failed fetch becomes an empty
        // page that is not the program's own.
        try {
            bytes = m_source(address, &own);
        } catch (...) {
            bytes.clear();
            own = false;
        }
        // Pictures go back as raw bytes and leave m_own as the page set it.
        if (type != QTextDocument::HtmlResource && type != QTextDocument::StyleSheetResource)
            return bytes;
        QString text = decodeText(bytes);
        if (type == QTextDocument::HtmlResource) {
            m_own = own;
            // A frame set shows its contents frame; the rest is the frames' layout.
            QString frame = FrameSourceOf(text, QStringLiteral("MAIN"));
            if (frame.isEmpty())
                frame = FrameSourceOf(text, QString());
            // One level only: the frame's page is not searched for frames in turn, and a frame set
            // naming itself is shown as it is.
            if (!frame.isEmpty() && frame != address) {
                bool frameOwn = false;
                try {
                    text = decodeText(m_source(frame, &frameOwn));
                } catch (...) {
                    text.clear();
                }
                // Both parts must be the program's own: an own frame set around a foreign frame
                // gives false.
                m_own = own && frameOwn;
            }
        }
        return text;
    }

private:
    void onLink(const QUrl& url)
    {
        const QString text = url.toString(QUrl::FullyDecoded);
        // The host is asked first; the target is empty because anchorClicked carries only the URL.
        if (m_link && m_link(text, QString()))
            return;
        if (text.startsWith(u'#')) {
            scrollToAnchor(text.mid(1));
            return;
        }
        setSource(url, QTextDocument::HtmlResource);
    }

    SourceHandler m_source;
    LinkHandler m_link;
    std::function<void()> m_historyChanged;
    bool m_own = true;
};

} // namespace

HtmlView* CreateHtmlView(QWidget* parent)
{
    // With a null parent the caller has to delete the view.
    return new TextBrowserHtmlView(parent);
}

} // namespace orv
