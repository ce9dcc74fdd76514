#include "printmodule_ui/documentseditor.h"

#include "foundation/platform/userprompts.h"
#include "printdef/model/formuls.h"
#include "printmodule/editor/fieldcommit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orv::print {

namespace {

// Enter and Escape end the editing; everything else is typing.
class FieldLineEdit : public QLineEdit {
public:
    FieldLineEdit(QWidget* parent, TAFI2VCLDocumentsEditor& owner) : QLineEdit(parent), FOwner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            FOwner.CloseEdit();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            FOwner.CancelEdit();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    TAFI2VCLDocumentsEditor& FOwner;
};

} // namespace

TAFI2VCLDocumentsEditor::TAFI2VCLDocumentsEditor(QWidget* parent) : TAFI2VCLDocumentViewer(parent)
{
    OnMouseClick = [this](QPoint p, bool& used) {
        if (FEditor && !CloseEdit())
            return;
        used = OpenEdit(p);
    };
}

bool TAFI2VCLDocumentsEditor::OpenEdit(QPoint point)
{
    for (int i = 0; i < PagePanelsCount(); ++i) {
        TAFI2PagePanel* panel = PagePanels(i);
        if (!panel->Visible || !panel->Bounds.contains(point))
            continue;
        afi2::TAFI2FormulData* doc = Formuls() ? Formuls()->FormulDataByID(panel->FormulDataID()) : nullptr;
        for (const QString& symbol : panel->FieldsAt(point - panel->Bounds.topLeft())) {
            afi2::TAFI2CustomFieldData* value = doc ? doc->FieldDataList().ItemBySymbol(symbol) : nullptr;
            if (!value || (value->FieldDef() && value->FieldDef()->NoEditing()) ||
                dynamic_cast<afi2::TAFI2BitsData*>(value))
                continue;
            CancelEdit();
            FPanel = panel;
            FSymbol = symbol;
            FEditor = new FieldLineEdit(widget(), *this);
            FEditor->setFrame(false);
            FEditor->setStyleSheet(QStringLiteral("background: #ffffc0"));
            const QString formula = value->GetFormula(0);
            FEditor->setText(formula.isEmpty() ? value->GetValueVisible(0) : formula);
            FEditor->setGeometry(panel->FieldRect(symbol).translated(panel->Bounds.topLeft()));
            FEditor->show();
            FEditor->setFocus();
            return true;
        }
    }
    return false;
}

bool TAFI2VCLDocumentsEditor::CloseEdit()
{
    if (!FEditor || !FPanel)
        return true;
    afi2::TAFI2FormulData* doc = Formuls() ? Formuls()->FormulDataByID(FPanel->FormulDataID()) : nullptr;
    afi2::TAFI2CustomFieldData* value = doc ? doc->FieldDataList().ItemBySymbol(FSymbol) : nullptr;
    if (value) {
        QString why;
        if (!CommitFieldText(*value, FEditor->text(), &why)) {
            ShowMessageText(why, mb::IconWarning);
            FEditor->setFocus();
            return false;
        }
        for (int i = 0; i < PagePanelsCount(); ++i)
            if (PagePanels(i)->FormulDataID() == FPanel->FormulDataID())
                PagePanels(i)->Invalidate();
        if (OnChange)
            OnChange(FPanel->FormulDataID(), FSymbol);
    }
    CancelEdit();
    widget()->update();
    return true;
}

void TAFI2VCLDocumentsEditor::CancelEdit()
{
    if (FEditor)
        FEditor->deleteLater();
    FEditor = nullptr;
    FPanel = nullptr;
    FSymbol.clear();
}

} // namespace orv::print
