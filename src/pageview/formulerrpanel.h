#pragma once
// The error panel of a document window: the errors and warnings of the
// document and of its related documents (main documents and their other
// attachments, its own attachments, its linked documents), box by box in
// box-number order. Double-clicking a line goes to the box through the
// document window's go-to hook.
#include "formmodel/document/formuldata.h"
#include "pageview/errpanel.h"

#include <QTimer>

namespace orv {

// The kind of line an error kind gives; false for fe_none.
bool ErrorMsgTypeOf(TFormulError e, TErrorMsgType& type);

class TFormulErrPanel : public TErrPanel {
public:
    explicit TFormulErrPanel(QWidget* parent = nullptr);
    ~TFormulErrPanel() override;
    TFormulData* FormulData() const { return Data; }
    void SetFormulData(TFormulData* data);
    void UpdateErrors();
    // One refresh 100 ms after the last call.
    void Wait();
    QTimer* RefreshTimer() { return &Timer1; }

private:
    void listDocument(TFormulData* doc, const QString& prefix, int& padWidth);
    TFormulData* Data = nullptr;
    TDataLink DataLink;
    QTimer Timer1;
};

} // namespace orv
