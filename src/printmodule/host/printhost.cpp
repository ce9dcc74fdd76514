/*
 * Carries filled-in documents from the document window into the print module and answers the
 * module's callbacks. OpenFormORVPrint drives the path: it recalculates, makes a set, has
 * TransferSetToPrintModule create a module form for each document and fill it with the texts of
 * PrintedText, asks about errors and then opens the window. While forms are made, the module may
 * call back into TFormORVFeedBack for a definition. One TTransfer goes through the whole hand-over
 * and gathers the finished documents and the error texts.
 */
#include "printmodule/host/printhost.h"

#include "docwindow/formulwindow.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/textutils.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "resources/formdefinition.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orv::print {

namespace {

QString section(int dataType) { return QStringLiteral("PrinterParams_%1").arg(dataType); }

bool isProjectSymbol(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(s).hasMatch();
}

// TColor holds red in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128,
// blue 255.
QColor colorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

TFormORVFeedBack::TFormORVFeedBack(TApliParams* params, QString definitionDir)
    : FParams(params), FDefinitionDir(std::move(definitionDir))
{
}

bool TFormORVFeedBack::LoadData(const QString& dataID, int dataType, QString& data)
{
    data.clear();
    if (!FParams)
        return false;
    const QVariant v = FParams->GetValues(section(dataType), dataID);
    data = v.toString();
    // The variant's validity tells a stored value from a missing one, so a valid but empty text
    // still answers true.
    return v.isValid();
}

bool TFormORVFeedBack::SaveData(const QString& dataID, int dataType, const QString& data)
{
    if (!FParams)
        return false;
    FParams->SetValues(section(dataType), dataID, data);
    return true;
}

bool TFormORVFeedBack::DeleteData(const QString& dataID, int dataType)
{
    if (!FParams)
        return false;
    FParams->DeleteKey(section(dataType), dataID);
    return true;
}

// Runs inside TMain::FindDefinition or TMain::LoadDefinition, which look the symbol up again
// afterwards. They go by what was added to main and do not use the answer.
bool TFormORVFeedBack::RegisterFormDefinition(TMain& main, const QString& formSymbol)
{
    // Only a project symbol names a definition: no path is ever built from
    // what a document or the module passes.
    int registered = 0;
    if (isProjectSymbol(formSymbol)) {
        QString dir = FDefinitionDir;
        if (dir.isEmpty())
            dir = FormulWindowSettings().DefinitionDir;
        if (dir.isEmpty())
            dir = GetAppDir();
        QByteArray bytes;
        QFile file(QDir(dir).filePath(formSymbol + QStringLiteral(".AFI2")));
        // A file over 64 MiB (67,108,864 bytes) is passed over like a missing or unreadable one,
        // and the embedded definition is tried.
        constexpr qint64 kMaxDefinition = 64 * 1024 * 1024;
        if (file.exists() && file.size() <= kMaxDefinition && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (bytes.isEmpty())
            bytes = EmbeddedPrintDefinition(formSymbol);
        if (!bytes.isEmpty())
            registered = main.RegisterFormsDefinitionsFromData(PrepareAFI2Text(QString::fromUtf8(bytes)));
    }
    if (registered == 0)
        ShowMessageText(QStringLiteral("Definicja wydruku formularza o symbolu %1 w tej wersji programu jest "
                                       "niedostępna! Proszę o sprawdzenie czy jest nowsza wersja programu.")
                            .arg(formSymbol),
                        mb::Ok);
    return registered > 0;
}

std::shared_ptr<TMain> GetPrintModuleInterface(TApliParams* params, const QString& definitionDir)
{
    // The weak pointer finds a live main object without prolonging its life. While one lives,
    // params and definitionDir are not looked at; they count on the call that makes the object,
    // together with its feedback.
    static std::weak_ptr<TMain> kept;
    if (auto m = kept.lock())
        return m;
    auto m = FormORVMainInterface(std::make_shared<TFormORVFeedBack>(params, definitionDir));
    kept = m;
    return m;
}

// The answer tells whether a text is to be set: false leaves the field's text alone, while true
// with an empty text blanks it. The order of the tests matters: squares and hidden boxes leave
// early, so they are neither struck out nor upper-cased.
bool PrintedText(const TFormulField& f, const TFormulData& doc, QString& text)
{
    text.clear();
    // A group of squares is a hidden box shown by its squares: its marks
    // print wherever the definition draws a square of it.
    if (f.DataType() == dt_Bits) {
        // The first character is dropped: 0101 prints as 101.
        text = f.ValueVisible().mid(1);
        return true;
    }
    if (f.DataType() == dt_Boolean)
        return false;
    const QString visible = f.ValueVisible();
    // A hidden box reaches the page only where the definition shows it (the
    // stroke through a word it strikes out): its marks as they stand.
    if (f.Hidden) {
        text = visible;
        return true;
    }
    const bool empty = visible.isEmpty();
    // Without a strike-out character this stays false. Case is ignored, so x in the box matches a
    // strike-out character X.
    const bool byChar = !f.StrikeOutChar.isNull() && visible.compare(QString(f.StrikeOutChar), Qt::CaseInsensitive) == 0;
    bool struck = false;
    switch (f.StrikeOut()) {
    case sof_OnlyNull: struck = empty; break;
    case sof_ByChar: struck = byChar; break;
    case sof_ByNullAndChar: struck = empty || byChar; break;
    default: break;
    }
    if (struck) {
        // A struck box loses its own text even under sot_None: text stays empty as cleared above,
        // and the field is blanked.
        switch (f.StrikeOutType()) {
        case sot_Cross: text = QStringLiteral("!!X"); break;
        case sot_UpLeftDownRightLine: text = QStringLiteral("!!\\"); break;
        case sot_HorzLine: text = QStringLiteral("!!-"); break;
        case sot_None: break;
        }
        return true;
    }
    text = doc.UpperCaseDoc && !f.NoUpperCase ? WideUpperCaseFull(visible) : visible;
    return true;
}

QString CanOpenPrintText(const TFormulData& doc)
{
    // The messages of the checks (Blad0 and the like) are extra errors.
    for (int i = 0; i < doc.FieldList.Count(); ++i) {
        if (HasCountedError(*doc.FieldList[i]))
            return QStringLiteral("W formularzu \"%1\" wykryto błędy").arg(doc.GetShortCaption(true));
    }
    return {};
}

namespace {

void transferDocument(const TFormulData& doc, TTransfer& t)
{
    // TransferSetToPrintModule meets an attachment twice, first under its parent and then as the
    // head of its own branch. The address in Done keeps it from getting a second form.
    if (t.Done.contains(&doc))
        return;
    t.Done << &doc;
    if (t.CheckErrors) {
        const QString err = CanOpenPrintText(doc);
        if (!err.isEmpty() && !t.ErrorTexts.contains(err))
            t.ErrorTexts << err;
    }
    // NewForm may ask the host for the definition first. Null after that ends the whole hand-over
    // with an exception, which OpenFormORVPrint turns into a message.
    std::shared_ptr<TForm> form = t.Set->NewForm(doc.ProjectSymbol);
    if (!form)
        throw Exception(QStringLiteral("Brak nowej definicji formularza o symbolu: ") + doc.ProjectSymbol);
    form->SetTitleShort(doc.GetShortCaption(true));
    form->SetTitle(doc.GetCaption(true));
    const QColor color = colorOf(doc.FontColorDoc);
    for (int i = 0; i < doc.FieldList.Count(); ++i) {
        const TFormulField* f = doc.FieldList[i];
        // Get_Field gives an object even for an unknown symbol, so Exists is the test for a box
        // the print definition lacks.
        std::shared_ptr<TField> field = form->Get_Field(f->Symbol());
        if (!field->Exists())
            continue;
        QString text;
        if (PrintedText(*f, doc, text))
            field->SetVisibleText(text);
        field->SetColor(color);
        field->SetFontName(doc.FontNameDoc);
        field->SetFontBold(doc.FontStyleDoc & 1);
        field->SetFontItalic(doc.FontStyleDoc & 2);
    }
}

} // namespace

// Hands over a whole level before going deeper: a document D with attachments A and B, where A has
// its own A1, goes over as D, A, B, A1.
void TransferSetToPrintModule(const TFormulData& doc, TTransfer& t)
{
    transferDocument(doc, t);
    for (const TFormulData* sub : doc.SubDatas())
        transferDocument(*sub, t);
    for (const TFormulData* sub : doc.SubDatas())
        TransferSetToPrintModule(*sub, t);
}

bool AskGoBackToErrors(const QStringList& errorTexts)
{
    if (errorTexts.isEmpty())
        return false;
    QStringList lines;
    // The entries read as one sentence: the first keeps its capital, later ones start in lower
    // case, and commas separate them up to a final full stop. Two errors give "- W formularzu
    // ...," and "- w formularzu ...".
    for (int i = 0; i < errorTexts.size(); ++i) {
        QString t = errorTexts[i];
        if (i > 0 && !t.isEmpty())
            t[0] = t[0].toLower();
        lines << QStringLiteral("- ") + t + (i + 1 < errorTexts.size() ? u',' : u'.');
    }
    return AppMessageBoxCaption(QStringLiteral("UWAGA!\n\n%1\n\nAby powrócić i naprawić błędy, naciśnij Tak.")
                                    .arg(lines.join(u'\n')),
                                QStringLiteral("UWAGA!"), mb::IconWarning | mb::YesNo) == id::Yes;
}

int OpenFormORVPrint(TFrame_FormulWindow& frame, TFormulData* active, bool hide, bool checkErrors, int defaultAction,
                     TApliParams* params, void* owner)
{
    if (!active)
        return 0;
    if (checkErrors)
        frame.CalcEveryCheck({active});
    // The handler can stop the command by setting printed to false, before anything reaches the
    // module. One that leaves it alone lets printing go on.
    if (frame.OnPrint) {
        bool printed = true;
        frame.OnPrint(printed);
        if (!printed)
            return 0;
    }
    try {
        std::shared_ptr<TMain> main = GetPrintModuleInterface(params);
        std::shared_ptr<TSetForms> set = main->NewSetForms();
        TTransfer t;
        t.Set = set.get();
        // A hidden run collects no error texts, so the question below does not come up.
        t.CheckErrors = checkErrors && !hide;
        TransferSetToPrintModule(*active, t);
        if (AskGoBackToErrors(t.ErrorTexts))
            return -1;
        std::shared_ptr<TPrintWindow> window = set->NewPrintWindow();
        window->SetPrintTitle(active->GetCaption(true));
        window->SetDefaultAction(defaultAction);
        window->ParentWindow = owner;
        if (!hide)
            window->Show(true);
        return 1;
    } catch (const Exception& e) {
        // The user hears why nothing was printed.
        ShowMessageText(QStringLiteral("Nie można otworzyć okna wydruku.\n\n") + e.message(), mb::IconError);
    }
    return 0;
}

} // namespace orv::print
