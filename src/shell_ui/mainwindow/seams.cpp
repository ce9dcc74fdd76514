#include "shell_ui/mainwindow/seams.h"

#include "docwindow/formulwindow.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "pageview/formulscrollbox.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/html/htmlview.h"

#include <QToolButton>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// Every document on its own tab, shown by the page view.
class StandInDocumentView final : public DocumentView {
public:
    StandInDocumentView(QWidget* parent, TFrame_FormulWindow& frame) : m_frame(frame), m_tabs(new QTabWidget(parent))
    {
        m_tabs->setDocumentMode(true);
    }
    // The page views let go of their documents before the set frees them.
    ~StandInDocumentView() override
    {
        clear();
        delete m_tabs.data();
    }
    QWidget* widget() override { return m_tabs; }
    int TabCount() const override { return m_tabs->count(); }
    void SetReadOnly(bool) override {}

    void Refresh() override
    {
        const int current = m_tabs->currentIndex();
        clear();
        for (int i = 0; i < m_frame.DocumentCount(); ++i) {
            TFormulData* doc = m_frame.Document(i);
            auto* view = new TFormulScrollBox(m_tabs);
            view->SetFormulData(doc);
            view->SetScale(-1);
            m_tabs->addTab(view, doc->GetShortCaption(true));
            m_views << std::make_pair(doc, view);
        }
        if (current >= 0 && current < m_tabs->count())
            m_tabs->setCurrentIndex(current);
    }

    void RemoveDocument(TFormulData* doc) override
    {
        for (int i = 0; i < m_views.size(); ++i)
            if (m_views[i].first == doc) {
                TFormulScrollBox* view = m_views[i].second;
                view->SetFormulData(nullptr);
                m_tabs->removeTab(m_tabs->indexOf(view));
                delete view;
                m_views.removeAt(i);
                return;
            }
    }

private:
    void clear()
    {
        for (auto& [doc, view] : m_views) {
            view->SetFormulData(nullptr);
            delete view;
        }
        m_views.clear();
        if (m_tabs)
            m_tabs->clear();
    }

    TFrame_FormulWindow& m_frame;
    QPointer<QTabWidget> m_tabs;
    QList<std::pair<TFormulData*, TFormulScrollBox*>> m_views;
};

DocumentViewFactory& viewFactory()
{
    static DocumentViewFactory f;
    return f;
}

NewDeclarationWizard& wizard()
{
    static NewDeclarationWizard w;
    return w;
}

HelpTopicShower& helpShower()
{
    static HelpTopicShower h;
    return h;
}

// The stand-in help window: one page in an HTML frame.
bool showInFrame(QWidget* owner, const QString& fileName, const QString& page)
{
    auto* window = new QWidget(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Pomoc"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrame_HTML(window);
    layout->addWidget(frame);
    QObject::connect(frame->CloseButton(), &QAbstractButton::clicked, window, &QWidget::close);
    try {
        frame->OpenHTML(window, fileName, page);
    } catch (const Exception&) {
        delete window;
        return false;
    }
    // A page the archive lacks leaves the view empty.
    if (frame->Viewer()->plainText().trimmed().isEmpty()) {
        delete window;
        return false;
    }
    window->resize(640, 520);
    window->show();
    return true;
}

} // namespace

void SetDocumentViewFactory(DocumentViewFactory factory)
{
    viewFactory() = std::move(factory);
}

DocumentView* CreateDocumentView(QWidget* parent, TFrame_FormulWindow& frame)
{
    if (viewFactory())
        return viewFactory()(parent, frame);
    return new StandInDocumentView(parent, frame);
}

void SetNewDeclarationWizard(NewDeclarationWizard w)
{
    wizard() = std::move(w);
}

bool RunNewDeclarationWizard(QWidget* owner, TNewSetList& list, TNewSetMode& mode, QStringList& linkSymbolData,
                             bool modification)
{
    if (!wizard()) {
        ShowNotAvailableYet(owner, QStringLiteral("Kreator nowego zeznania"));
        return false;
    }
    return wizard()(owner, list, mode, linkSymbolData, modification);
}

void SetHelpTopicShower(HelpTopicShower shower)
{
    helpShower() = std::move(shower);
}

bool ShowHelpTopic(QWidget* owner, const QString& fileName, const QString& page)
{
    return helpShower() ? helpShower()(owner, fileName, page) : showInFrame(owner, fileName, page);
}

void ShowNotAvailableYet(QWidget*, const QString& what)
{
    AppMessageBox(QString::fromUtf8("Funkcja „%1” nie jest jeszcze dostępna w tej wersji programu.").arg(what),
                  QStringLiteral("Informacja"), mb::Ok | mb::IconInformation);
}

} // namespace orv
