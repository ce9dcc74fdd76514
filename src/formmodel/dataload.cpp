// Reading a document's data back from the saved-document text. The text
// comes from disk: every ordinal is range-checked, a bad value is passed
// over with a message and reading goes on.
#include "formmodel/defaultparams.h"
#include "formmodel/formuldata.h"
#include "formmodel/savedtext.h"
#include "foundation/daynumber.h"
#include "foundation/uniqueid.h"

#include <optional>

namespace orv {

namespace {

const QString kBadPrintTime = QStringLiteral("W odczytanych danych jest błędna data wydruku.");
const QString kNoCalcMessage = QStringLiteral("Formularz ma wyłączone przeliczanie i kontrolę błędów.");
const QString kNoSubfieldsMessage = QStringLiteral("Formularz ma wyłączone \"podpola\".");

// State of one DataLoad call, shared by its lines. sysValues and extSymbols come from the
// parameter section and decide how later box lines are read, so that section has to stand before
// the boxes it describes. convertIds is filled by readId and used for links read after it.
struct Reading {
    TFormulData* d = nullptr;
    bool sysValues = false;
    bool extSymbols = false;
    bool clearFields = false;
    TConvertIdList convertIds;

    void badValue(const QString& key, const QString& value) {
        d->Err.Add(QStringLiteral("W odczytanych danych jest błędna wartość \"%1\" parametru \"%2\".").arg(value, key),
                   fe_UserTextError3);
    }
};

// Takes a whole number from 0 to last, both included: with last 15, "15" passes, while "16", "-1",
// "2x" and an empty text give no value. Callers that cast the result to an enum rely on this
// check.
std::optional<int> ordinal(const QString& value, int last) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > last)
        return std::nullopt;
    return n;
}

// Reads "dd-MM-yyyy", with a time after one blank if there is one. "05-03-2024" gives midnight;
// "05-03-2024 7:08:09" has a one-digit hour and is taken by the second time pattern. A wrong date
// or time rejects the whole text.
std::optional<double> printTime(const QString& value) {
    const QString t = value.trimmed();
    QDateTime dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy")), QTime(0, 0));
    if (!dt.date().isValid())
        return std::nullopt;
    if (t.size() > 10) {
        if (t[10] != u' ')
            return std::nullopt;
        QTime time = QTime::fromString(t.mid(11), QStringLiteral("hh:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(t.mid(11), QStringLiteral("h:mm:ss"));
        if (!time.isValid())
            return std::nullopt;
        dt.setTime(time);
    }
    return dayNumberFromDateTime(dt);
}

// Takes over the saved ID unless another open document holds it. Then this one gets a fresh ID and
// the pair goes to convertIds, so links to the saved ID read afterwards lead to the new one.
void readId(Reading& r, const QString& value) {
    TFormulData* d = r.d;
    if (value == d->ID)
        return;
    TFormulData* other = d->FormulDataList ? d->FormulDataList->DataByID(value) : nullptr;
    if (other && other != d) {
        const QString fresh = UniqueId();
        r.convertIds.Add(value, fresh);
        d->SetID(fresh);
    } else {
        d->SetID(value);
    }
}

void readParam(Reading& r, QString key, QString value) {
    TFormulData* d = r.d;
    key = key.toUpper();
    // The handler sees the parameter first. An empty key after it ends the work on this line;
    // otherwise the key is upper-cased again, because the names below are upper case and the
    // handler may have put in another key.
    if (d->OnLoadParam) {
        d->OnLoadParam(d, key, value);
        if (key.isEmpty())
            return;
        key = key.toUpper();
    }
    const bool on = value == QLatin1String("1");
    if (key == QLatin1String("ID")) {
        readId(r, value);
    } else if (key.startsWith(QLatin1String("MDID"))) {
        // The number after MDID is not read; links are added in line order. Just IDs already
        // recorded can be translated, so the ID line has to come first, as DataSave writes it.
        d->AddMainDataID(r.convertIds.Translate(value));
    } else if (key.startsWith(QLatin1String("LDID"))) {
        d->AddLinkedDataID(r.convertIds.Translate(value));
    } else if (key == QLatin1String("ALIAS")) {
        d->SetAliasSymbol(value);
    } else if (key == QLatin1String("SYSVALUES")) {
        r.sysValues = on;
    } else if (key == QLatin1String("EXTSYMBOLS")) {
        r.extSymbols = on;
    } else if (key == QLatin1String("UPPERCASE")) {
        d->UpperCaseDoc = on;
    } else if (key == QLatin1String("STRIKEOUT")) {
        if (const auto n = ordinal(value, int(sof_ByNullAndChar)))
            d->SetStrikeOutDoc(TStrikeOutField(*n));
        else
            r.badValue(QStringLiteral("StrikeOut"), value);
    } else if (key == QLatin1String("STRIKEOUTTYPE")) {
        if (const auto n = ordinal(value, int(sot_HorzLine)))
            d->SetStrikeOutTypeDoc(TStrikeOutType(*n));
        else
            r.badValue(QStringLiteral("StrikeOutType"), value);
    } else if (key == QLatin1String("FONTNAME")) {
        d->FontNameDoc = value;
    } else if (key == QLatin1String("FONTSTYLE")) {
        // Four independent style bits, so 0 to 15 are all the combinations.
        if (const auto n = ordinal(value, 15))
            d->FontStyleDoc = *n;
        else
            r.badValue(QStringLiteral("FontStyle"), value);
    } else if (key == QLatin1String("FONTDEF")) {
        d->FontDocDefault = on;
    } else if (key == QLatin1String("FONTCOLOR")) {
        bool ok = false;
        const int c = value.trimmed().toInt(&ok);
        if (ok) {
            d->FontColorDoc = c;
            d->FontColorDocSelect = true;
        } else {
            r.badValue(QStringLiteral("FontColor"), value);
        }
    } else if (key == QLatin1String("NOTE")) {
        d->SetNote(UnescapeLineBreaks(value));
    } else if (key == QLatin1String("PRINT") || key == QLatin1String("PRINT2")) {
        // Each key sets its own date and passes the other back as it stands, since one call sets
        // both. An unreadable date is reported and stored as 0, the value DataSave takes for a
        // document not printed.
        const auto t = printTime(value);
        if (!t)
            d->Err.Add(kBadPrintTime, fe_UserTextError3);
        const double first = key == QLatin1String("PRINT") ? t.value_or(0) : d->PrintedDateTime();
        const double last = key == QLatin1String("PRINT2") ? t.value_or(0) : d->PrintedDateTimeLast();
        d->SetPrintedDateTimes(first, last);
    } else if (key == QLatin1String("NOCALC")) {
        d->NoCalc = on;
    } else if (key == QLatin1String("NOEDIT")) {
        d->NoEdit = on;
    } else if (key.size() == 4 && key.startsWith(QLatin1String("ERR")) && key[3] >= u'0' && key[3] <= u'3') {
        // The digit is the distance from fe_UserTextError0: "ERR2" adds its text as the error two
        // places after it.
        d->Err.Add(UnescapeLineBreaks(value), TFormulError(int(fe_UserTextError0) + (key[3].unicode() - u'0')));
    } else if (key == QLatin1String("NOSUBFIELDS")) {
        d->NoSubfields = on;
    }
}

// Looks the box up by the kind of name the text uses, or makes it if the document accepts
// undefined fields. On null, readBox skips the line. typeFromText is true just for a new box
// without registered parameters, the one case where the text may set the type.
TFormulField* findOrMakeBox(Reading& r, const QString& name, bool& typeFromText) {
    TFormulData* d = r.d;
    typeFromText = false;
    TFormulField* f = r.extSymbols ? d->FieldList.FieldByExtSymbol(name) : d->FieldList.FieldByLongSymbol(name);
    if (f)
        return f;
    if (!d->AcceptUndefinedField) {
        d->Err.Add(QStringLiteral("W dokumencie nie odnaleziono pola: \"%1\"!").arg(name), de_FieldNotFound);
        return nullptr;
    }
    QString symbol, subSymbol;
    if (!SplitLongSymbol(name, symbol, subSymbol))
        return nullptr;
    typeFromText = !d->DefFields().ParamsOf(d->ProjectSymbol, symbol, subSymbol).has_value();
    f = d->GetField(symbol, subSymbol, 0, dt_Text, true);
    if (r.extSymbols)
        f->SetExtSymbol(name);
    return f;
}

// Reads "NAME=value,attr=...", cut at the first "="; a line without one empties the box. The value
// is stored after the attributes, because how it is read depends on the box's type, which a dt
// item may change.
void readBox(Reading& r, const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    const QString name = (eq < 0 ? line : line.left(eq)).toUpper();
    if (name.isEmpty())
        return;
    bool typeFromText = false;
    TFormulField* f = findOrMakeBox(r, name, typeFromText);
    if (!f)
        return;
    // DataSave leaves out empty attributes, so without this the box would keep an old note or
    // NoCalc. Hidden, NoEdit and NoTab are not reset and stay until an item sets them.
    if (r.clearFields) {
        f->SetAddendsString(QString());
        f->Note.clear();
        f->NoCalc = false;
        f->SetValueVisible(f->ValueText());
        f->SetFormula(QString());
    }
    const QString valuePart = eq < 0 ? QString() : line.mid(eq + 1);
    const QStringList items = valuePart.isEmpty() ? QStringList() : SplitItems(valuePart);
    const QString value = items.value(0);
    // Optional, because a missing vv must be told from an empty one: the first leaves the display
    // text alone, the second sets it to nothing. A missing formula or addends item clears the
    // box's own.
    std::optional<QString> visible;
    QString formula, addends;
    for (qsizetype i = 1; i < items.size(); ++i) {
        const qsizetype at = items[i].indexOf(u'=');
        if (at < 0)
            continue;
        const QString attr = items[i].left(at).toLower();
        const QString v = items[i].mid(at + 1);
        if (attr == QLatin1String("vv")) {
            visible = UnescapeLineBreaks(v);
        } else if (attr == QLatin1String("dt")) {
            if (const auto t = ordinal(v, kDataTypeCount - 1)) {
                if (typeFromText)
                    f->SetDataType(TDataType(*t));
            } else {
                r.badValue(QStringLiteral("dt"), v);
            }
        } else if (attr == QLatin1String("hi")) {
            f->Hidden = v == QLatin1String("1");
        } else if (attr == QLatin1String("ne")) {
            f->SetNoEdit(v == QLatin1String("1"));
        } else if (attr == QLatin1String("nt")) {
            f->NoTab = v == QLatin1String("1");
        } else if (attr == QLatin1String("f")) {
            formula = UnescapeLineBreaks(v);
        } else if (attr == QLatin1String("nc")) {
            f->NoCalc = v == QLatin1String("1");
        } else if (attr == QLatin1String("as")) {
            addends = UnescapeLineBreaks(v);
        } else if (attr == QLatin1String("no")) {
            f->Note = UnescapeLineBreaks(v);
        }
    }
    // The value is stored unlocked; addends lock it again afterwards.
    f->SetAddendsString(QString());
    f->DynamicLockValue = 0;
    if (f->DataType() == dt_Text)
        f->SetValue(UnescapeLineBreaks(value));
    else if (r.sysValues)
        f->SetValueSys(value);
    else
        f->SetValue(value);
    f->SetFormula(formula);
    if (visible)
        f->SetValueVisible(*visible);
    f->SetAddendsString(addends);
    f->DynamicLockValue = addends.isEmpty() ? 0 : 1;
}

} // namespace

// Returns the number of lines used, so a caller can go on behind "[ENDDATA]": found at index 7, it
// gives 8. Without that line the whole list counts as used. A null list or a document without
// boxes gives 0.
int TFormulData::DataLoad(const QStringList* s, bool noDefault, bool clearFields, bool add) {
    if (!s)
        return 0;
    DisableChange();
    // Turns change handling back on at every way out of the method, early returns and exceptions
    // included.
    struct Resume {
        TFormulData* d;
        ~Resume() { d->EnableChange(); }
    } resume{this};
    if (!add)
        FieldList.DataClear();
    if (FieldList.Count() == 0)
        return 0;
    // Set before reading, because DataSave omits the strike-out lines when they equal sof_ByChar
    // and sot_Cross: a missing line has to mean these values. With noDefault the document's
    // current settings stand in for missing lines.
    if (!noDefault) {
        const TDocFontDefaults fonts = DocFontDefaults();
        UpperCaseDoc = true;
        SetStrikeOutDoc(sof_ByChar);
        SetStrikeOutTypeDoc(sot_Cross);
        FontNameDoc = fonts.name;
        FontStyleDoc = fonts.style;
        FontColorDoc = fonts.color;
        FontDocDefault = false;
    }
    Reading r;
    r.d = this;
    r.clearFields = clearFields;
    enum { Boxes, Params, Other } section = Boxes;
    for (qsizetype i = 0; i < s->size(); ++i) {
        const QString& line = s->at(i);
        if (line.isEmpty())
            continue;
        if (line[0] == u'[') {
            const QString header = line.toUpper();
            if (header == QLatin1String("[ENDDATA]"))
                return int(i) + 1;
            section = header == QLatin1String("[PARAM]")         ? Params
                      : header == QLatin1String("[FORMULDATA]") ? Boxes
                                                                 : Other;
            continue;
        }
        if (section == Params) {
            const qsizetype eq = line.indexOf(u'=');
            readParam(r, eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
        } else if (section == Boxes) {
            readBox(r, line);
        }
    }
    // Checked at the end, when all parameters are in. A NoEdit document is left out: DataSave
    // stores its messages as ERR lines, so adding them here would pile up copies with each load
    // and save.
    if (NoCalc && !NoEdit)
        Err.Add(kNoCalcMessage, fe_UserTextError3);
    if (NoSubfields && !NoEdit)
        Err.Add(kNoSubfieldsMessage, fe_UserTextError3);
    return int(s->size());
}

} // namespace orv
