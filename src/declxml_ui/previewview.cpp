/*
 * Passes the XML to m_preview and shows the outcome: ShowDeclaration puts errors into the browser
 * at once, while a finished transform arrives through the callback set in the constructor. Both
 * paths emit Shown.
 */
#include "declxml_ui/previewview.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace orv {

TDeclarationPreview::TDeclarationPreview(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Otherwise a click on a link would replace the preview with the link's target.
    m_browser->setOpenLinks(false);
    setWindowTitle(QStringLiteral("Podgląd deklaracji"));
    m_preview.SetValidateInData(true);
    m_preview.SetRemoveBlancNode(true);
    m_preview.SetOnEndTransform([this](const QByteArray& html, const QString&, int) {
        m_browser->setHtml(QString::fromUtf8(html));
        emit Shown();
    });
}

bool TDeclarationPreview::ShowDeclaration(const QByteArray& xml) {
    // Comes before SetXML, so the previous run is cancelled before its input is replaced.
    m_preview.Cancel();
    m_preview.SetXML(xml);
    if (m_preview.ErrCount() != 0) {
        m_browser->setHtml(m_preview.ErrTx());
        emit Shown();
        return false;
    }
    m_preview.RunTransform();
    return true;
}

QString TDeclarationPreview::ShownHtml() const { return m_browser->toHtml(); }

} // namespace orv
