/*
 * Keeps the panel's list in step with a document and its relatives. A change reported through
 * DataLink starts a one-shot timer, and when it fires the list is emptied and refilled, one
 * listDocument call per document. Each line carries an ID, a message type and a pointer to its
 * document or box, which the registered error procedure hands on to FormulErrProc.
 */
#include "pageview/formulerrpanel.h"

#include <QMap>

namespace orv {

namespace {

void formulErrProc(QObject*, const QString& id, TErrorProcAction action, const TArrayParams& params) {
    FormulErrProc(int(action), id, false, QVariantList(params.begin(), params.end()));
}

// A sub-box is shown under the number of its main box.
QString boxNumber(const TFormulField* f) {
    return f->MainField() ? f->MainField()->ExtSymbol() : f->ExtSymbol();
}

} // namespace

// On false, type is left unwritten, so callers must test the result before using it. Kinds not
// named here become information lines.
bool ErrorMsgTypeOf(TFormulError e, TErrorMsgType& type) {
    switch (e) {
    case fe_none: return false;
    case fe_TextNotValid:
    case fe_DateNotValid:
    case fe_FloatNotValid:
    case fe_CurrNotValid:
    case fe_UserTextError3: type = emt_High; return true;
    case fe_ValueNoComp:
    case fe_UserTextError2: type = emt_Mid; return true;
    case fe_UserTextError1:
    case fe_TextToLong: type = emt_Low; return true;
    default: type = emt_Info; return true;
    }
}

TFormulErrPanel::TFormulErrPanel(QWidget* parent) : TErrPanel(parent) {
    // Registration is by name, so a further panel finds the procedure there and does not add it
    // again.
    if (!GetErrorProc(QStringLiteral("FormulErrProc")))
        RegisterErrorProc(&formulErrProc, QStringLiteral("FormulErrProc"));
    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { UpdateErrors(); });
    DataLink.OnDataChange = [this](TDataLink*) { Wait(); };
    DataLink.OnDataFree = [this](TDataLink*) {
        // the lines carry the document's boxes: none may lead there now
        Timer1.stop();
        // With Data null, neither the destructor nor a later SetFormulData calls RemoveDataLink on
        // the freed document.
        Data = nullptr;
        ErrListBox()->ClearErrors();
    };
}

TFormulErrPanel::~TFormulErrPanel() {
    // The link is a member of the panel, so the document must let go of it before the panel dies.
    if (Data)
        Data->RemoveDataLink(&DataLink);
}

void TFormulErrPanel::SetFormulData(TFormulData* data) {
    if (data == Data)
        return;
    if (Data)
        Data->RemoveDataLink(&DataLink);
    Data = data;
    if (Data)
        Data->AddDataLink(&DataLink);
}

// Starting a running timer restarts it: changes at 0, 60 and 120 ms give one refresh at about 220
// ms.
void TFormulErrPanel::Wait() { Timer1.start(); }

void TFormulErrPanel::UpdateErrors() {
    // A direct call also covers a refresh still waiting, so that one is dropped.
    Timer1.stop();
    TErrListBox* box = ErrListBox();
    box->BeginUpdate();
    box->ErrList.Clear();
    // Shared by all the calls below and only ever grows.
    int pad = 0;
    if (Data) {
        const auto other = [](TFormulData* d) {
            return QStringLiteral("[") + d->GetShortCaption(true) + QStringLiteral("]");
        };
        listDocument(Data, QString(), pad);
        for (TFormulData* main : Data->MainDatas()) {
            listDocument(main, other(main), pad);
            // The panel's own document is among its main document's attachments and was listed
            // first, without a prefix.
            for (TFormulData* sub : main->SubDatas())
                if (sub != Data)
                    listDocument(sub, other(sub), pad);
        }
        for (TFormulData* sub : Data->SubDatas())
            listDocument(sub, other(sub), pad);
        for (TFormulData* linked : Data->LinkedDatas())
            listDocument(linked, other(linked), pad);
    }
    box->EndUpdate();
    UpdateButtons();
}

void TFormulErrPanel::listDocument(TFormulData* doc, const QString& prefix, int& padWidth) {
    TErrListBox* box = ErrListBox();
    const TErrorProc proc = &formulErrProc;
    const QVariant docParam = QVariant::fromValue(static_cast<void*>(doc));
    for (int i = 0; i < doc->Err.Count(); ++i) {
        TErrorMsgType t;
        if (!ErrorMsgTypeOf(doc->Err.Error(i), t))
            continue;
        box->ErrList.Add(doc->ID + u'_' + QString::number(i), prefix + doc->Err.ErrorText(i), t,
                         proc,
                         {docParam, docParam});
    }
    // Boxes are gathered before any key is made, because the padding width is known only after the
    // last of them.
    QVector<TFormulField*> boxes;
    for (const auto& f : doc->FieldList)
        if (f->Error() != fe_none || f->ExtErrors.Count() > 0) {
            boxes.append(f.get());
            padWidth = std::max(padWidth, int(boxNumber(f.get()).size()));
        }
    // blank-padded keys: numeric box numbers sort by value
    QMultiMap<QString, TFormulField*> sorted;
    // At width 2, "9" becomes " 9" and sorts before "10"; unpadded it would come after.
    for (TFormulField* f : boxes)
        sorted.insert(f->ExtSymbol().rightJustified(padWidth, u' '), f);
    // QMultiMap keeps equal keys newest first; field-list order wanted
    const QStringList keys = sorted.uniqueKeys();
    for (const QString& key : keys) {
        QList<TFormulField*> same = sorted.values(key);
        std::reverse(same.begin(), same.end());
        for (TFormulField* f : same) {
            const QVariant p = QVariant::fromValue(static_cast<void*>(f));
            // The box's own error uses this ID as it stands, and extra errors append their index
            // plus one, so the third ends in "/3" and no two lines of a box share an ID.
            const QString head = doc->ID + u'/' + f->LongSymbol() + u'/';
            const QString text = prefix + QStringLiteral("(Poz.") + boxNumber(f) + QStringLiteral(") ");
            TErrorMsgType t;
            if (ErrorMsgTypeOf(f->Error(), t))
                box->ErrList.Add(head, text + f->ErrorText(), t, proc, {p, p});
            for (int i = 0; i < f->ExtErrors.Count(); ++i)
                if (ErrorMsgTypeOf(f->ExtErrors.Error(i), t))
                    box->ErrList.Add(head + QString::number(i + 1), text + f->ExtErrors.ErrorText(i), t, proc, {p, p});
        }
    }
    // Refilling makes new lines, so those whose IDs are in the hidden list are hidden again. The
    // loop also passes over lines of documents listed earlier, which changes nothing for them.
    for (int i = 0; i < box->ErrList.Count(); ++i)
        if (box->HiddenErrList.IsId(box->ErrList.Item(i).ID))
            box->ErrList.Item(i).Visible = false;
}

} // namespace orv
