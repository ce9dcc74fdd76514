// Reading the saved-document text back into a document whose definition
// is loaded. The text comes from data files, the clipboard and other
// programs: every number in it is range-checked, and a damaged line is
// passed over with a message in the document's error list.
#include "formmodel/document/convertidlist.h"
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/document/savedtext.h"
#include "foundation/errors/errors.h"

#include <optional>

namespace orv {

namespace {

// Reading starts in Boxes, so a text without headers is read as box lines. An unknown header gives
// Other, whose lines are skipped until the next known header.
enum class Section { Boxes, Params, Other };

// Filled while the parameters are read, then handed to readBoxLine as const. Both flags decide how
// box lines are named and valued, so they have to come before those lines.
struct LoadState {
    bool sysValues = false;
    bool extSymbols = false;
    TConvertIdList ids;
};

void damaged(TFormulData& d, const QString& text) { d.Err.Add(text, fe_UserTextError3); }

// An ordinal in 0..max (the platform's integer reading).
bool readOrdinal(const QString& text, int max, int& value) {
    int n = 0;
    if (!tryStrToInt(text, n) || n < 0 || n > max)
        return false;
    value = n;
    return true;
}

void badParam(TFormulData& d, const QString& key, const QString& value) {
    damaged(d, QStringLiteral("W odczytanych danych jest błędna wartość parametru %1: \"%2\".").arg(key, value));
}

// Reads an ordinal parameter and hands it on, or reports it and leaves the setting alone.
template <class Apply>
void ordinalParam(TFormulData& d, const QString& key, const QString& value, int max, Apply apply) {
    // apply runs after the range check, so the enum casts in the callers' lambdas get ordinals no
    // higher than the max they passed.
    int n = 0;
    if (readOrdinal(value, max, n))
        apply(n);
    else
        badParam(d, key, value);
}

// Switches written as "1" (on) or anything else (off).
struct FlagParam {
    const char16_t* key;
    bool TFormulData::*flag;
};
constexpr FlagParam kFlagParams[] = {
    {u"UPPERCASE", &TFormulData::UpperCaseDoc}, {u"FONTDEF", &TFormulData::FontDocDefault},
    {u"NOCALC", &TFormulData::NoCalc},          {u"NOEDIT", &TFormulData::NoEdit},
    {u"NOSUBFIELDS", &TFormulData::NoSubfields},
};

// The document's own ID is compared exactly, the others without regard to case: a saved "AB1"
// clashes with an open "ab1". On a clash the old and new ID go into st.ids, so MDID and LDID lines
// after this one follow the change.
void readId(TFormulData& d, LoadState& st, const QString& saved) {
    if (saved == d.ID)
        return;
    if (d.FormulDataList) {
        for (const TFormulData* other : *d.FormulDataList) {
            if (other != &d && other->ID.compare(saved, Qt::CaseInsensitive) == 0) {
                // Another open document has it: draw a new ID, as a new document would.
                const QString fresh = TFormulData().ID;
                st.ids.Add(saved, fresh);
                d.SetID(fresh);
                return;
            }
        }
    }
    d.SetID(saved);
}

// A bad text is reported and stored as 0, so the former stamp does not survive it. set picks which
// of the two print times is written.
void readStamp(TFormulData& d, const QString& value, void (TFormulData::*set)(double)) {
    double t = 0;
    if (!ReadStampText(value, t)) {
        damaged(d, QStringLiteral("W odczytanych danych jest błędna data wydruku."));
        t = 0;
    }
    (d.*set)(t);
}

// The handler comes first and may empty the key, which drops the line. Upper-casing follows it, so
// a key it puts in may be in either case.
void readParam(TFormulData& d, LoadState& st, QString key, QString value) {
    if (d.OnLoadParam)
        d.OnLoadParam(&d, key, value);
    if (key.isEmpty())
        return;
    key = key.toUpper();
    const bool on = value == u"1";
    for (const FlagParam& p : kFlagParams) {
        if (key == p.key) {
            d.*p.flag = on;
            return;
        }
    }
    if (key == u"ID") {
        readId(d, st, value);
    } else if (key.startsWith(u"MDID")) {
        // Links are kept as IDs in line order; the number in the key is not used. A renamed ID
        // must already be in st.ids to be translated.
        d.MainDataIDs << st.ids.Translate(value);
    } else if (key.startsWith(u"LDID")) {
        d.LinkedDataIDs << st.ids.Translate(value);
    } else if (key == u"ALIAS") {
        d.SetAliasSymbol(value);
    } else if (key == u"SYSVALUES") {
        st.sysValues = on;
    } else if (key == u"EXTSYMBOLS") {
        st.extSymbols = on;
    } else if (key == u"STRIKEOUT") {
        ordinalParam(d, key, value, sof_ByNullAndChar, [&](int n) { d.SetStrikeOutDoc(TStrikeOutField(n)); });
    } else if (key == u"STRIKEOUTTYPE") {
        ordinalParam(d, key, value, sot_HorzLine, [&](int n) { d.SetStrikeOutTypeDoc(TStrikeOutType(n)); });
    } else if (key == u"FONTNAME") {
        d.FontNameDoc = value;
    } else if (key == u"FONTSTYLE") {
        // bold, italic, underline, strike-out
        ordinalParam(d, key, value, 15, [&](int n) { d.FontStyleDoc = n; });
    } else if (key == u"FONTCOLOR") {
        int color = 0;
        if (tryStrToInt(value, color)) {
            d.FontColorDoc = color;
            d.FontColorDocSelect = true;
        } else {
            badParam(d, key, value);
        }
    } else if (key == u"NOTE") {
        d.SetNote(DecodeLineBreaks(value));
    } else if (key == u"PRINT") {
        readStamp(d, value, &TFormulData::SetPrintedDateTime);
    } else if (key == u"PRINT2") {
        readStamp(d, value, &TFormulData::SetPrintedDateTimeLast);
    } else if (key.size() == 4 && key.startsWith(u"ERR") && key[3] >= u'0' && key[3] <= u'3') {
        d.Err.Add(DecodeLineBreaks(value), TFormulError(fe_UserTextError0 + (key[3].unicode() - u'0')));
    }
}

void fieldNotFound(TFormulData& d, const QString& name) {
    d.Err.Add(QStringLiteral("W dokumencie nie odnaleziono pola: \"%1\"!").arg(name), de_FieldNotFound);
}

// A box the definition does not have, made for a line of the text; null
// when the name gives no box of its own. hasDefaults tells whether default
// parameters are registered for it.
TFormulField* makeBox(TFormulData& d, const QString& name, bool extSymbols, bool& hasDefaults) {
    QString symbol, subSymbol;
    if (!SplitLongSymbol(name, symbol, subSymbol))
        return nullptr;
    const int before = d.FieldList.Count();
    // Limits how many boxes a text can add to the document. A symbol that already has a box is let
    // through, since it needs no new one. The exception ends the whole load: DataLoad's catch
    // turns changes back on and passes it on.
    if (d.UndefinedBoxes >= TFormulData::kMaxUndefinedBoxes && !d.FieldList.FieldBySymbol(symbol, subSymbol, true))
        throw Exception(QStringLiteral("Dokument %1 zawiera więcej niż %2 pól, których nie ma w jego formularzu: nie jest "
                                       "zeznaniem tego wydania i nie został wczytany.")
                            .arg(d.AliasSymbol())
                            .arg(TFormulData::kMaxUndefinedBoxes));
    TFormulField* f = d.GetField(symbol, subSymbol, 0, dt_Text, true);
    // Named by external symbol, it may still hit a box of that long symbol.
    if (d.FieldList.Count() == before)
        return nullptr;
    ++d.UndefinedBoxes;
    // Opens the box first; the default parameters below and the line's own items may then close it
    // again.
    f->Hidden = false;
    f->SetNoEdit(false);
    f->NoTab = false;
    if (extSymbols) {
        f->SetExtSymbol(name);
        // Lines may look boxes up by external symbol, so the list has to learn of the new key
        // before the next one is read.
        d.FieldKeysChanged(f);
    }
    const auto params = d.DefFields().ParamsOf(d.ProjectSymbol, symbol, subSymbol);
    hasDefaults = params.has_value();
    // Registered parameters win over the text's dt item, which readBoxLine then checks but does
    // not apply.
    if (hasDefaults)
        ApplyDefaultParams(f, *params);
    return f;
}

// Takes away what an earlier load left, since a saved line names just the attributes it has. The
// addends and their lock go before the display text and formula are reset; Hidden, NoEdit and
// NoTab stay as they are.
void clearAttributes(TFormulField* f) {
    f->SetAddendsString(QString());
    f->DynamicLockValue = 0;
    f->Note.clear();
    f->NoCalc = false;
    f->SetValueVisible(f->ValueText());
    f->SetFormula(QString());
}

// Finds or makes the box, reads the items, then lifts the lock, stores value, formula, display
// text and addends, and locks again if there are addends. lineIndex serves the remarks alone.
void readBoxLine(TFormulData& d, const LoadState& st, const QString& line, int lineIndex, bool clearFields) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return;
    const QString name = line.left(eq).toUpper();
    const QStringView valuePart = QStringView(line).sliced(eq + 1);
    TFormulField* f = st.extSymbols ? d.FieldList.FieldByExtSymbol(name) : d.FieldList.FieldByLongSymbol(name);
    bool made = false;
    bool hasDefaults = false;
    if (!f) {
        if (d.AcceptUndefinedField)
            f = makeBox(d, name, st.extSymbols, hasDefaults);
        if (!f) {
            fieldNotFound(d, name);
            return;
        }
        made = true;
    } else if (clearFields) {
        clearAttributes(f);
    }

    const QStringList items = valuePart.isEmpty() ? QStringList() : SplitSavedItems(valuePart);
    std::optional<QString> shown, formula, addends;
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString& item = items[i];
        const qsizetype sep = item.indexOf(u'=');
        // In "A=1,5,hi=1" the items are "1", "5" and "hi=1": the box gets 1, and "5" goes to
        // LoadRemarks with its line index.
        if (sep <= 0) {
            // Most often an unquoted value with a comma or a blank in it:
            // its rest would vanish, so the reader is told.
            if (!item.isEmpty())
                d.LoadRemarks.append({lineIndex, name, item});
            continue;
        }
        const QString attr = item.left(sep).toLower();
        const QString v = item.mid(sep + 1);
        const bool on = v == u"1";
        if (attr == u"vv") {
            shown = DecodeLineBreaks(v);
        } else if (attr == u"dt") {
            int type = 0;
            // Checked for every box, but applied to a new one without registered parameters; a
            // defined box keeps its type and still gets the message.
            if (!readOrdinal(v, kDataTypeCount - 1, type))
                damaged(d, QStringLiteral("W odczytanych danych jest błędny typ pola \"%1\": \"%2\".").arg(name, v));
            else if (made && !hasDefaults)
                f->SetDataType(TDataType(type));
        } else if (attr == u"hi") {
            f->Hidden = on;
        } else if (attr == u"ne") {
            f->SetNoEdit(on);
        } else if (attr == u"nt") {
            f->NoTab = on;
        } else if (attr == u"f") {
            formula = DecodeLineBreaks(v);
        } else if (attr == u"nc") {
            f->NoCalc = on;
        } else if (attr == u"as") {
            addends = DecodeLineBreaks(v);
        } else if (attr == u"no") {
            f->Note = DecodeLineBreaks(v);
        }
    }

    // Addends lock the value; the lock is lifted while the text restores it.
    f->DynamicLockValue = 0;
    const QString value = items.value(0);
    if (f->DataType() == dt_Text)
        f->SetValue(DecodeLineBreaks(value));
    else if (st.sysValues)
        f->SetValueSys(value);
    else
        f->SetValue(value);
    // A read amount of the form's own box is shown as a typed one is, in the
    // box's format ("65 432,10"); a text that is no amount stays as written.
    const TDataType type = f->DataType();
    // Boxes made from the text are left out, as are empty values and those that set an error on
    // the box.
    if (!made && (type == dt_Currency || type == dt_Percent || type == dt_Float) && !value.isEmpty() &&
        f->Error() == fe_none)
        f->UpdateVisibleFormat();
    // A missing f clears the formula, while missing vv and as items leave those texts alone. The
    // display text is set after the formatting above, so a saved vv wins over it.
    f->SetFormula(formula.value_or(QString()));
    if (shown)
        f->SetValueVisible(*shown);
    if (addends)
        f->SetAddendsString(*addends);
    f->DynamicLockValue = addends && !addends->isEmpty() ? 1 : 0;
}

} // namespace

// Answers with the number of lines used: "[ENDDATA]" at index 7 gives 8, where a caller can go on.
// A text without it uses the whole list; a null list or a document without boxes gives 0.
int TFormulData::DataLoad(const QStringList* s, bool noDefault, bool clearFields, bool add) {
    if (!s)
        return 0;
    DisableChange();
    LoadRemarks.clear();
    int answer = 0;
    // makeBox can throw, and DisableChange must be matched by EnableChange on that path too, or
    // the document would stay with changes switched off.
    try {
        if (!add)
            FieldList.DataClear();
        if (FieldList.Count() > 0) {
            // DataSave writes no line for strike-out values equal to these defaults, so they must
            // be in place before the text is read. noDefault keeps the current settings.
            if (!noDefault) {
                UpperCaseDoc = true;
                SetStrikeOutDoc(sof_ByChar);
                SetStrikeOutTypeDoc(sot_Cross);
                FontNameDoc = ReadDocParam(QStringLiteral("FontNameDoc")).toString();
                FontStyleDoc = ReadDocParam(QStringLiteral("FontStyleDoc")).toInt();
                FontColorDoc = ReadDocParam(QStringLiteral("FontColorDoc")).toInt();
                FontDocDefault = false;
            }
            LoadState st;
            Section section = Section::Boxes;
            // answer doubles as the stop sign: it is the index plus one, so even "[ENDDATA]" on
            // the first line ends the loop.
            for (qsizetype i = 0; i < s->size() && answer == 0; ++i) {
                const QString& line = (*s)[i];
                if (line.isEmpty())
                    continue;
                if (line[0] == u'[') {
                    const QString header = line.toUpper();
                    if (header == u"[ENDDATA]")
                        answer = int(i + 1);
                    else if (header == u"[PARAM]")
                        section = Section::Params;
                    else if (header == u"[FORMULDATA]")
                        section = Section::Boxes;
                    else
                        section = Section::Other;
                    continue;
                }
                if (section == Section::Params) {
                    const qsizetype eq = line.indexOf(u'=');
                    if (eq > 0)
                        readParam(*this, st, line.left(eq).toUpper(), line.mid(eq + 1));
                } else if (section == Section::Boxes) {
                    readBoxLine(*this, st, line, int(i), clearFields);
                }
            }
            // Still 0 when the list ran out without "[ENDDATA]". The messages wait until here
            // because NOEDIT, which holds them back, may stand after NOCALC or NOSUBFIELDS.
            if (answer == 0) {
                if (NoCalc && !NoEdit)
                    Err.Add(QStringLiteral("Formularz ma wyłączone przeliczanie i kontrolę błędów."), fe_UserTextError3);
                if (NoSubfields && !NoEdit)
                    Err.Add(QStringLiteral("Formularz ma wyłączone \"podpola\"."), fe_UserTextError3);
                answer = int(s->size());
            }
        }
    } catch (...) {
        EnableChange();
        throw;
    }
    EnableChange();
    return answer;
}

} // namespace orv
