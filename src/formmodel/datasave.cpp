// Writing a document's data as the saved-document text: the "[PARAM]"
// section of settings, links and messages, then one line per box.
#include "formmodel/formuldata.h"
#include "formmodel/savedtext.h"
#include "foundation/daynumber.h"

namespace orv {

namespace {
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Leaves the time out at midnight, which is how the reader takes a date without one: 5 March 2024,
// 0:00, becomes "05-03-2024".
QString printTime(double dayNumber) {
    const QDateTime t = dateTimeFromDayNumber(dayNumber);
    QString s = t.date().toString(QStringLiteral("dd-MM-yyyy"));
    if (t.time() != QTime(0, 0))
        s += u' ' + t.time().toString(QStringLiteral("hh:mm:ss"));
    return s;
}

// Order matters: the ID goes before the links, so a reader that has to rename the document can
// translate them, and SysValues and EXTSYMBOLS go before the box lines they describe.
void writeParams(TFormulData* d, QStringList& s, bool sysValues, bool extSymbols) {
    s << QStringLiteral("[PARAM]");
    s << QStringLiteral("ID=") + d->ID;
    for (int i = 0; i < d->MainDataCount(); ++i)
        s << QStringLiteral("MDID%1=").arg(i + 1) + d->MainData(i)->ID;
    for (int i = 0; i < d->LinkedDataCount(); ++i)
        s << QStringLiteral("LDID%1=").arg(i + 1) + d->LinkedData(i)->ID;
    if (d->AliasSymbol() != d->ProjectSymbol)
        s << QStringLiteral("alias=") + d->AliasSymbol();
    if (sysValues)
        s << QStringLiteral("SysValues=1");
    if (extSymbols)
        s << QStringLiteral("EXTSYMBOLS=1");
    s << QStringLiteral("UpperCase=") + flag(d->UpperCaseDoc);
    // Reading starts from sof_ByChar and sot_Cross unless told to keep the current settings, so
    // these two values get no line. With strike-out off the type is not written either.
    if (d->StrikeOutDoc() != sof_ByChar)
        s << QStringLiteral("StrikeOut=") + QString::number(int(d->StrikeOutDoc()));
    if (d->StrikeOutDoc() != sof_None && d->StrikeOutTypeDoc() != sot_Cross)
        s << QStringLiteral("StrikeOutType=") + QString::number(int(d->StrikeOutTypeDoc()));
    s << QStringLiteral("FontName=") + d->FontNameDoc;
    s << QStringLiteral("FontStyle=") + QString::number(d->FontStyleDoc);
    s << QStringLiteral("FontDef=") + flag(d->FontDocDefault);
    if (d->FontColorDocSelect)
        s << QStringLiteral("FontColor=") + QString::number(d->FontColorDoc);
    if (!d->Note().isEmpty())
        s << QStringLiteral("NOTE=") + EscapeLineBreaks(d->Note());
    // 0 means not printed; then neither date is written.
    if (d->PrintedDateTime() != 0) {
        s << QStringLiteral("print=") + printTime(d->PrintedDateTime());
        s << QStringLiteral("print2=") + printTime(d->PrintedDateTimeLast());
    }
    if (d->NoCalc)
        s << QStringLiteral("NOCALC=1");
    if (d->NoEdit) {
        s << QStringLiteral("NOEDIT=1");
        for (int i = 0; i < d->Err.Count(); ++i) {
            // Distance from fe_UserTextError0: 0 to 3 become ERR0 to ERR3, and errors outside that
            // range are not saved.
            const int kind = int(d->Err.Error(i)) - int(fe_UserTextError0);
            // Escaped: a message with a line break must come back whole.
            if (kind >= 0 && kind <= 3)
                s << QStringLiteral("ERR%1=").arg(kind) + EscapeLineBreaks(d->Err.ErrorText(i));
        }
    }
    if (d->NoSubfields)
        s << QStringLiteral("NOSUBFIELDS=1");
    // Called last, while the list still ends in the parameter section, so lines it appends there
    // are read back as parameters and reach OnLoadParam.
    if (d->OnSaveParams)
        d->OnSaveParams(d, s);
}

// Puts the value first and unnamed, as the reader takes item 0 for the value; the other items
// carry names. Type and switches equal to the definition are left out, unless SaveAll asks for
// them.
QString boxLine(TFormulField* f, bool sysValues, bool extSymbols, bool saveParams) {
    const TSourceElement* e = f->Source();
    QStringList items;
    items << QuoteItem(EscapeLineBreaks(sysValues ? f->ValueSys() : f->ValueText()));
    // The bits box of a check-box group comes from the definition too,
    // though no element of its own stands behind it.
    const bool defined = e || f->BoolFieldCount() > 0;
    if (saveParams) {
        // An undefined box is made as text when read, so its type needs an item just when it is
        // another one. A defined box writes dt where its type differs from the element's.
        if (f->SaveAll || (!defined && f->DataType() != dt_Text) || (e && f->DataType() != e->FieldType))
            items << QStringLiteral("dt=") + QString::number(int(f->DataType()));
        // No definition can supply this switch for an undefined box, so it is written whether on
        // or off; ne and nt below follow the same rule.
        if (f->SaveAll || !defined || (e && f->Hidden != e->Hidden))
            items << QStringLiteral("hi=") + flag(f->Hidden);
        if (f->SaveAll || !defined || (e && f->NoEdit() != e->NoEdit))
            items << QStringLiteral("ne=") + flag(f->NoEdit());
        if (f->SaveAll || !defined || (e && f->NoTab != e->NoTab))
            items << QStringLiteral("nt=") + flag(f->NoTab);
    }
    if (f->IsValueVisible())
        items << QuoteItem(QStringLiteral("vv=") + EscapeLineBreaks(f->ValueVisible()));
    if (!f->Formula().isEmpty() && f->Formula() != f->ValueText())
        items << QuoteItem(QStringLiteral("f=") + EscapeLineBreaks(f->Formula()));
    if (!f->AddendsString().isEmpty())
        items << QuoteItem(QStringLiteral("as=") + EscapeLineBreaks(f->AddendsString()));
    if (f->NoCalc)
        items << QStringLiteral("nc=1");
    if (!f->Note.isEmpty())
        items << QuoteItem(QStringLiteral("no=") + EscapeLineBreaks(f->Note));
    const QString name = extSymbols ? f->ExtSymbol() : f->LongSymbol();
    return name + u'=' + items.join(u',');
}
} // namespace

// Saves without a filter, since an empty symbol list lets all names through. The two overloads
// take their flags in a different order, and as all are bool the compiler would not notice a swap.
bool TFormulData::DataSave(QStringList& s, bool withNull, bool sysValues, bool extSymbols, bool saveParams) {
    return DataSave(s, QStringList(), saveParams, extSymbols, sysValues, withNull);
}

// Appends to s without clearing it, and adds no "[ENDDATA]" line.
bool TFormulData::DataSave(QStringList& s, const QStringList& symbols, bool saveParams, bool extSymbols,
                           bool sysValues, bool withNull) {
    if (saveParams)
        writeParams(this, s, sysValues, extSymbols);
    s << QStringLiteral("[FormulData]");
    for (const auto& box : FieldList) {
        TFormulField* f = box.get();
        if (!f || f->NoSave)
            continue;
        if (!symbols.isEmpty()) {
            const QString name = extSymbols ? f->ExtSymbol() : f->LongSymbol();
            if (!symbols.contains(name, Qt::CaseInsensitive))
                continue;
        }
        // With withNull off, a box needs a value, a formula or a display text of its own to be
        // written.
        if (!withNull && f->ValueText().isEmpty() && f->Formula().isEmpty() && !f->IsValueVisible())
            continue;
        s << boxLine(f, sysValues, extSymbols, saveParams);
    }
    return false;
}

} // namespace orv
