#pragma once
// Shows a declaration as its preview: the XML goes to the preview's
// transform thread, the HTML (or the error text) lands in the browser pane.
#include "declxml/preview/xmltohtml.h"

#include <QWidget>

class QTextBrowser;

namespace orv {

class TDeclarationPreview : public QWidget {
    Q_OBJECT
public:
    explicit TDeclarationPreview(QWidget* parent = nullptr);

    // Starts the preview of the declaration; false when it was not accepted
    // (the reasons are shown at once).
    bool ShowDeclaration(const QByteArray& xml);
    QString ShownHtml() const;
    TXMLToHTML& Preview() { return m_preview; }

signals:
    void Shown();

private:
    TXMLToHTML m_preview;
    QTextBrowser* m_browser;
};

} // namespace orv
