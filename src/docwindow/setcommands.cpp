// Commands of the set that the window's menus run: a new set from
// definitions, adding data files, attaching a document to a return.
#include "docwindow/formulwindow.h"
#include "docwindow/framecalc.h"

#include "foundation/platform/userprompts.h"

#include <set>

namespace orv {

void TFrame_FormulWindow::NewSet(const QStringList& definitionFiles, bool userInterface)
{
    CalcAllErrors = false;
    // Addresses of the documents already open. They are only compared, to tell the documents
    // loaded below from the older ones.
    std::set<const TFormulData*> before;
    for (const auto& d : m_docs)
        before.insert(d.get());
    for (int i = 0; i < definitionFiles.size(); ++i)
        LoadProject(definitionFiles[i], nullptr, i > 0, true, userInterface);
    DoChangeFormuls();
    // Done last, so that no changed mark left on the new documents by the steps above remains.
    // Older documents keep the mark they had.
    for (const auto& d : m_docs)
        if (!before.count(d.get()))
            d->SetChanged(false);
    m_template.Caption = QStringLiteral("Nowy dokument");
}

void TFrame_FormulWindow::AddDataFiles(const QStringList& dataFiles, bool userInterface)
{
    CalcAllErrors = false;
    std::set<const TFormulData*> before;
    for (const auto& d : m_docs)
        before.insert(d.get());
    for (const QString& f : dataFiles)
        LoadData(f, true, nullptr, true, userInterface, false, false);
    // Unlike in NewSet, the added documents end up marked as changed.
    for (const auto& d : m_docs)
        if (!before.count(d.get()))
            d->SetChanged(true);
    DoChangeFormuls();
    TestSet();
}

void TFrame_FormulWindow::TestSet()
{
    // The whole set checked as it stands now.
    struct StatesReset {
        TFormulCalcManager& m;
        ~StatesReset() { m.FormulStates = 0; }
    } reset{m_calc->Manager};
    // The state holds only while TestAll runs. The guard sets it to 0 afterwards, also on an
    // exception; it does not bring back an earlier value.
    m_calc->Manager.FormulStates = fs_CreateFormul;
    m_calc->Manager.TestAll(false);
}

namespace {

// True means the caller must stop: the document already has a main form and the user has been told
// which.
bool refuseAttached(const TFormulData* doc)
{
    if (doc->MainDatas().isEmpty())
        return false;
    QStringList captions;
    for (const TFormulData* m : doc->MainDatas())
        captions << m->GetShortCaption(true);
    AppMessageBox(QStringLiteral("Ten dokument jest już załączony jako załącznik do formularza %1!")
                      .arg(captions.join(QStringLiteral(", "))),
                  QStringLiteral("UWAGA!"), mb::IconError);
    return true;
}

} // namespace

bool TFrame_FormulWindow::MayConnectToMainForm(TFormulData* doc)
{
    // The outright refusals come first, so the user is not asked about a printed document that
    // could not be attached anyway.
    if (IndexOfDocument(doc) < 0 || refuseAttached(doc))
        return false;
    return !doc->Printed()
           || AppMessageBox(QStringLiteral("Ten dokument został już wydrukowany!\n\nCzy załączyć ten załącznik co może "
                                           "zmienić jego zawartość?"),
                            QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion)
                  == id::Yes;
}

bool TFrame_FormulWindow::ConnectToMainForm(TFormulData* doc, TFormulData* mainData, const QString& alias)
{
    // Both documents must be in this window and must differ. Every way out with false comes before
    // the connection is made.
    if (IndexOfDocument(doc) < 0 || IndexOfDocument(mainData) < 0 || doc == mainData || refuseAttached(doc))
        return false;
    // Here the question concerns the main form's side, since the attachment may change what was
    // already printed there.
    if (mainData->GetPrintedAll(true)
        && AppMessageBox(QStringLiteral("Niektóre dokumenty w zestawie zostały już wydrukowane.\n\nCzy załączyć ten "
                                        "załącznik co może zmienić ich zawartość?"),
                         QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion)
               != id::Yes)
        return false;
    ConnectSubDataToMainData(doc, alias, mainData);
    doc->SetPrintedAll(true, false);
    return true;
}

void TFrame_FormulWindow::DisconnectFromMainForms(TFormulData* doc)
{
    if (IndexOfDocument(doc) < 0)
        return;
    // The loop runs over its own copy, which stays valid if UnconnectSubData alters the document's
    // list.
    const QVector<TFormulData*> mains = doc->MainDatas();
    for (TFormulData* m : mains)
        m_calc->Manager.UnconnectSubData(doc, m);
    CalcAll({}, false);
}

} // namespace orv
