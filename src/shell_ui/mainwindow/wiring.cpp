#include "shell_ui/mainwindow/wiring.h"

#include "docwindow/formulwindow.h"
#include "docwindow/updatecheck.h"
#include "docwindow_ui/dialogs/selectmaindata.h"
#include "docwindow_ui/frames/formulfieldframe.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/windowhooks.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell/wizard/documentlist.h"
#include "shell/wizard/shortcaption.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/fieldhelp.h"
#include "formmodel/document/formuldata.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "shell/html/htafile.h"
#include "shell/html/htmlframemodel.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/settings/settingsdialog.h"
#include "shell_ui/wizard/newdeclwizard.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace orv {

namespace {

// The set's documents on the document window's tabs, with its editors.
class FrameDocumentView final : public DocumentView {
public:
    explicit FrameDocumentView(TFormulWindowFrame* frame) : m_frame(frame) {}
    QWidget* widget() override { return m_frame; }
    void Refresh() override
    {
        if (m_frame)
            m_frame->DocumentsChanged();
    }
    // The window's own view hook drops the tab.
    void RemoveDocument(TFormulData*) override {}
    int TabCount() const override { return m_frame ? m_frame->TabCount() : 0; }
    void SetReadOnly(bool readOnly) override
    {
        if (m_frame)
            m_frame->Set().ReadOnly = readOnly;
    }

private:
    QPointer<TFormulWindowFrame> m_frame;
};

TDocumentList toDocumentList(const TNewSetList& list)
{
    TDocumentList docs;
    for (const TNewSetEntry& e : list)
        docs.Add(e.Alias, e.FileName, TIntegers(e.MainFormuls.begin(), e.MainFormuls.end()));
    return docs;
}

TNewSetList toNewSetList(const TDocumentList& docs)
{
    TNewSetList list;
    for (int i = 0; i < docs.Count(); ++i) {
        const TRDocumentList& r = docs.GetItems(i);
        list.push_back({r.Alias, r.FileName, QList<int>(r.MainFormuls.begin(), r.MainFormuls.end()), nullptr});
    }
    return list;
}

// The help of a form edition: of an open document of that symbol, else of
// a document made for the moment from the edition's definition.
bool openHelpToDoc(QWidget* owner, const QString& symbol, const QString& helpIndexFileName)
{
    WaitCursor wait;
    QString helpFile;
    QString index;
    bool found = false;
    for (TFormulWindowFrame* f : TFormulWindowFrame::FormulWindowList()) {
        for (int i = 0; !found && i < f->Set().DocumentCount(); ++i) {
            const TFormulData* d = f->Set().Document(i);
            if (d->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0) {
                helpFile = d->HelpFileName;
                index = d->HelpIndexFileName;
                found = true;
            }
        }
    }
    if (!found) {
        TFrame_FormulWindow temp;
        const QString definition = temp.DefinitionFileFor(symbol + QStringLiteral(".AFDef"), symbol);
        if (definition.isEmpty())
            return false;
        const TFormulData* d = temp.LoadProject(definition, nullptr, false, false, false);
        if (!d)
            return false;
        helpFile = d->HelpFileName;
        index = d->HelpIndexFileName;
    }
    if (!helpIndexFileName.isEmpty())
        index = helpIndexFileName;
    if (helpFile.isEmpty())
        return false;
    return orv::ShowHelpTopic(owner, helpFile, index, QString()) != nullptr;
}

// Whether `page` of the archive or file can be shown: a help window over a
// page that is not there would stand empty.
bool helpPageExists(const QString& fileName, const QString& page)
{
    if (fileName.endsWith(QLatin1String(".hta"), Qt::CaseInsensitive)) {
        THTMLFrameModel model;
        model.SetHTAFileName(fileName);
        const tHTAFile* archive = model.HTAFile();
        return archive && archive->IsLoaded() && (page.isEmpty() || archive->Contains(page));
    }
    // A loose page: beside the named file, on its own, or held in memory.
    const QString file = page.isEmpty() ? fileName : page;
    const QString beside = QFileInfo(fileName).dir().filePath(file);
    return QFileInfo(file).isFile() || QFileInfo(beside).isFile() || bool(GetMemFile(QFileInfo(file).fileName()));
}

// The box's help pages through the help window; a page that is not there
// counts as not shown.
class WindowHelpHost final : public IHelpHost {
public:
    explicit WindowHelpHost(QWidget* owner) : m_owner(owner) {}
    QStringList ReadHelpIndex(const QString& archiveName) override
    {
        THTMLFrameModel model;
        model.SetHTAFileName(archiveName);
        const tHTAFile* archive = model.HTAFile();
        if (!archive || !archive->IsLoaded())
            return {};
        return QString::fromUtf8(archive->Entry(QStringLiteral("helpindex.txt")))
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    }
    bool ShowHelpTopic(const QString& fileName, const QString& page, const QString& bookmark) override
    {
        if (!helpPageExists(fileName, page))
            return false;
        return orv::ShowHelpTopic(m_owner, fileName, page, bookmark) != nullptr;
    }

private:
    QWidget* m_owner;
};

// The help of a box (its pages in turn), or of the document at its index.
bool showDocumentHelp(TFormulWindowFrame& frame, TFormulData* doc, TFormulField* box)
{
    WindowHelpHost host(&frame);
    if (box) {
        static THelpIndex index(HelpArchiveName(ProgramFilePath()));
        return ShowFieldHelp(host, index, box);
    }
    if (!doc || doc->HelpFileName.isEmpty())
        return false;
    return host.ShowHelpTopic(doc->HelpFileName, doc->HelpIndexFileName, QString());
}

bool runWizard(QWidget* owner, TNewSetList& list, TNewSetMode& mode, QStringList& links, bool modification)
{
    TDocumentList docs = toDocumentList(list);
    // A new set starts on the wizard's home page; a set being changed on the
    // page of its settlement (the taxpayer's when no other applies).
    bool podatnika =
        modification && !(mode.wspolne || mode.wspolneWdow || mode.samotne || mode.malzonkow || mode.separacja);
    TNewDeclarationHost host;
    host.ShowHelpTopic = [](QWidget* w, const QString& container, const QString& page) {
        return helpPageExists(container, page) && orv::ShowHelpTopic(w, container, page, QString()) != nullptr;
    };
    host.OpenHelpToDoc = [](QWidget* w, const QString& symbol) { return openHelpToDoc(w, symbol, QString()); };
    host.OpenHelpToDoc2 = &openHelpToDoc;
    // The accounting-office panel shows when the product's folder is set.
    host.AccountingDataDir = AccountingOfficeDataDir();
    if (!ShowNewDeclarationWizard(owner, docs, modification, podatnika, mode.wspolne, mode.wspolneWdow, mode.samotne,
                                  mode.malzonkow, mode.separacja, &links, host))
        return false;
    list = toNewSetList(docs);
    return true;
}

} // namespace

void ShowProgramSettings(QWidget* owner)
{
    TApliParams& params = ApliParams();
    const bool wasAutoUpdate = params.GetParam(QString::fromLatin1(kAutoUpdateParam)).toString() == QLatin1String("2");
    ShowSettingsDialog(owner, params, SecretStore(), QString(), [&params, wasAutoUpdate](TForm_ApliParams*) {
        TFormulWindowFrame::ApliParamsUseAll(wasAutoUpdate, &params);
    });
}

void InstallShellWindows()
{
    SetShortCaptionRule(&SetDocumentShortCaption);
    SetNewDeclarationWizard(&runWizard);
    // The window's "+ / -" of the forms tree changes the set through the wizard.
    FormulWindowHooks().ProgramSettings = [](TFormulWindowFrame& frame) { ShowProgramSettings(&frame); };
    // A page that is not there is told as not available, not shown empty.
    SetHelpTopicShower([](QWidget* owner, const QString& fileName, const QString& page) {
        return helpPageExists(fileName, page) && orv::ShowHelpTopic(owner, fileName, page, QString()) != nullptr;
    });
    // A frame's help at its place on the document's help page.
    TFrame_FormulField::SetDocumentHelpHandler([](QWidget* owner, const TFormulData* doc, const QString& bookmark) {
        return !doc->HelpFileName.isEmpty() &&
               orv::ShowHelpTopic(owner, doc->HelpFileName, doc->HelpIndexFileName, bookmark) != nullptr;
    });
    FormulWindowHooks().AddForms = [](TFormulWindowFrame& frame) {
        if (TForm_PITWindow* w = PITWindowOf(&frame.Set()))
            w->FormulWindowmenu_AddClick();
    };
    FormulWindowHooks().DocumentHelp = &showDocumentHelp;
    FormulWindowHooks().ProgramHelp = [](TFormulWindowFrame& frame) { ShowProgramHelp(&frame); };
    FormulWindowHooks().UpdateHistory = [](TFormulWindowFrame& frame) { ShowUpdateHistory(&frame); };
    FormulWindowHooks().ConnectToMainForm = [](TFormulWindowFrame& frame, TFormulData* doc) {
        if (!doc)
            return false;
        QString alias;
        TFormulData* main = ChooseMainData(&frame.Set(), {doc}, alias, &frame);
        if (!main)
            return false;
        // An annex attached under no alias would belong to no slot of its return.
        if (alias.isEmpty()) {
            AppMessageBox(QStringLiteral("Nie zaznaczono, jako który załącznik dołączyć formularz. Formularz nie został dołączony."),
                          QStringLiteral("Uwaga"), mb::Ok | mb::IconWarning);
            return false;
        }
        return frame.Set().ConnectToMainForm(doc, main, alias);
    };
}

DocumentView* CreateFrameDocumentView(TFormulWindowFrame* frame)
{
    return new FrameDocumentView(frame);
}

} // namespace orv
