// Writing a document as the saved-document text: the "[PARAM]" section
// with the document's settings, links and messages, then one line per box
// in the "[FormulData]" section.
#include "formmodel/document/formuldata.h"
#include "formmodel/document/savedtext.h"

#include <algorithm>
#include <optional>

namespace orv {

namespace {

QStringView flag(bool on) { return on ? u"1" : u"0"; }

// What a box would be without the text: its definition element's settings.
struct Reference {
    TDataType type;
    bool hidden, noEdit, noTab;
};

std::optional<Reference> referenceOf(const TFormulField& f) {
    if (const TSourceElement* e = f.Source())
        return Reference{e->FieldType, e->Hidden, e->NoEdit, e->NoTab};
    // The bits box of a group comes from the definition too: the document
    // makes it with the group's check boxes, hidden, not editable, not tabbed.
    if (f.BoolFieldCount() > 0 && f.BoolField(0)->Source())
        return Reference{dt_Bits, true, true, true};
    return std::nullopt;
}

void saveParamSection(TFormulData& d, TSavedLines& s, bool sysValues, bool extSymbols) {
    s << QStringLiteral("[PARAM]");
    s.Add(u"ID=", d.ID);
    for (int i = 0; i < d.MainDatas().size(); ++i)
        s << QStringLiteral("MDID%1=").arg(i + 1) + d.MainDatas()[i]->ID;
    QVector<TFormulData*> linked = d.LinkedDatas();
    std::stable_sort(linked.begin(), linked.end(), [](const TFormulData* a, const TFormulData* b) {
        return a->AliasSymbol().compare(b->AliasSymbol(), Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < linked.size(); ++i)
        s << QStringLiteral("LDID%1=").arg(i + 1) + linked[i]->ID;
    if (d.AliasSymbol() != d.ProjectSymbol)
        s.Add(u"alias=", d.AliasSymbol());
    if (sysValues)
        s << QStringLiteral("SysValues=1");
    if (extSymbols)
        s << QStringLiteral("EXTSYMBOLS=1");
    s.Add(u"UpperCase=", flag(d.UpperCaseDoc));
    if (d.StrikeOutDoc() != sof_ByChar)
        s << QStringLiteral("StrikeOut=%1").arg(int(d.StrikeOutDoc()));
    if (d.StrikeOutDoc() != sof_None && d.StrikeOutTypeDoc() != sot_Cross)
        s << QStringLiteral("StrikeOutType=%1").arg(int(d.StrikeOutTypeDoc()));
    s.Add(u"FontName=", d.FontNameDoc);
    s.Add(u"FontStyle=", QString::number(d.FontStyleDoc));
    s.Add(u"FontDef=", flag(d.FontDocDefault));
    if (d.FontColorDocSelect)
        s << QStringLiteral("FontColor=%1").arg(d.FontColorDoc);
    if (!d.Note().isEmpty())
        s.Add(u"NOTE=", EncodeLineBreaks(d.Note()));
    if (d.PrintedDateTime() != 0) {
        s.Add(u"print=", StampText(d.PrintedDateTime()));
        s.Add(u"print2=", StampText(d.PrintedDateTimeLast()));
    }
    if (d.NoCalc)
        s << QStringLiteral("NOCALC=1");
    if (d.NoEdit) {
        s << QStringLiteral("NOEDIT=1");
        for (int i = 0; i < d.Err.Count(); ++i) {
            const TFormulError kind = d.Err.Error(i);
            if (kind >= fe_UserTextError0 && kind <= fe_UserTextError3)
                s << QStringLiteral("ERR%1=").arg(int(kind - fe_UserTextError0)) +
                         EncodeLineBreaks(d.Err.ErrorText(i));
        }
    }
    if (d.NoSubfields)
        s << QStringLiteral("NOSUBFIELDS=1");
    if (d.OnSaveParams) {
        if (QStringList* list = s.List()) {
            d.OnSaveParams(&d, *list);
        } else {
            QStringList added;
            d.OnSaveParams(&d, added);
            s.Add(added);
        }
    }
}

// The box's items after its name, written to a QString or a TTextAppender.
template <class Line>
void writeBoxItems(Line& line, TFormulField& f, const QString& text, const QString& shown, bool saveParams,
                   bool sysValues) {
    AppendSavedItemTo(line, {}, EncodeLineBreaks(sysValues && !text.isEmpty() ? f.ValueSys() : text));
    const auto item = [&line](QStringView key, QStringView value) {
        line += QChar(u',');
        AppendSavedItemTo(line, key, value);
    };
    if (saveParams) {
        const std::optional<Reference> ref = referenceOf(f);
        if (f.SaveAll || (!ref && f.DataType() != dt_Text) || (ref && f.DataType() != ref->type))
            item(u"dt=", QString::number(int(f.DataType())));
        const auto mark = [&](QStringView key, bool on, bool refOn) {
            if (f.SaveAll || !ref || on != refOn)
                item(key, flag(on));
        };
        mark(u"hi=", f.Hidden, ref && ref->hidden);
        mark(u"ne=", f.NoEdit(), ref && ref->noEdit);
        mark(u"nt=", f.NoTab, ref && ref->noTab);
    }
    if (f.IsValueVisible())
        item(u"vv=", EncodeLineBreaks(shown));
    if (!f.Formula().isEmpty() && f.Formula() != text)
        item(u"f=", EncodeLineBreaks(f.Formula()));
    if (!f.AddendsString().isEmpty())
        item(u"as=", EncodeLineBreaks(f.AddendsString()));
    if (f.NoCalc)
        item(u"nc=", u"1");
    if (!f.Note.isEmpty())
        item(u"no=", EncodeLineBreaks(f.Note));
}

template <class Line>
void writeBoxLine(Line& line, QStringView name, QStringView subName, TFormulField& f, const QString& text,
                  const QString& shown, bool saveParams, bool sysValues) {
    line += name;
    if (!subName.isEmpty()) {
        line += QChar(u'/');
        line += subName;
    }
    line += QChar(u'=');
    writeBoxItems(line, f, text, shown, saveParams, sysValues);
}

// The box's line, written straight into the target; none when the box is
// left out. The name is written as name "/" subName when subName is not
// empty.
void saveBox(TSavedLines& s, QStringView name, QStringView subName, TFormulField& f, bool saveParams, bool sysValues,
             bool withNull) {
    // An empty amount has the system form 0.00: it must come back empty.
    // A text value is taken as it is held, past the general conversion.
    const QVariant& value = f.Value();
    const QString text =
        value.typeId() == QMetaType::QString ? *static_cast<const QString*>(value.constData()) : f.ValueText();
    const QString shown = f.IsValueVisible() ? f.ValueVisible() : QString();
    if (!withNull && text.isEmpty() && f.Formula().isEmpty() && shown.isEmpty())
        return;
    if (s.List()) {
        // A line of a list keeps no room to spare.
        writeBoxLine(s.Line(), name, subName, f, text, shown, saveParams, sysValues);
    } else {
        TTextAppender line(s.Line());
        writeBoxLine(line, name, subName, f, text, shown, saveParams, sysValues);
    }
    s.EndLine();
}

constexpr int kFetchAhead = 4;

void fetchBox(const TFormulField* f) {
    if (!f)
        return;
    const char* bytes = reinterpret_cast<const char*>(f);
    for (size_t at = 0; at < sizeof(TFormulField); at += 64)
        __builtin_prefetch(bytes + at);
}

// What the box's line reads through pointers: its definition element and
// the texts of its symbol and value.
void fetchSource(const TFormulField* f) {
    if (const TSourceElement* e = f->Source())
        __builtin_prefetch(&e->FieldType);
    __builtin_prefetch(f->Symbol().constData());
    if (f->Value().typeId() == QMetaType::QString)
        __builtin_prefetch(static_cast<const QString*>(f->Value().constData())->constData());
}

} // namespace

bool TFormulData::DataSave(QStringList& s, bool withNull, bool sysValues, bool extSymbols, bool saveParams) {
    TSavedLines out(s);
    return DataSave(out, QStringList(), saveParams, extSymbols, sysValues, withNull);
}

bool TFormulData::DataSave(QStringList& s, const QStringList& symbols, bool saveParams, bool extSymbols,
                           bool sysValues, bool withNull) {
    TSavedLines out(s);
    return DataSave(out, symbols, saveParams, extSymbols, sysValues, withNull);
}

bool TFormulData::DataSave(TSavedLines& s, const QStringList& symbols, bool saveParams, bool extSymbols,
                           bool sysValues, bool withNull) {
    if (saveParams)
        saveParamSection(*this, s, sysValues, extSymbols);
    s << QStringLiteral("[FormulData]");
    const int count = FieldList.Count();
    for (int i = 0; i < count; ++i) {
        // The boxes lie apart in memory: the one a few steps on is fetched
        // while this one is written.
        if (i + kFetchAhead < count)
            fetchBox(FieldList[i + kFetchAhead]);
        if (i + 1 < count && FieldList[i + 1])
            fetchSource(FieldList[i + 1]);
        TFormulField* f = FieldList[i];
        if (!f || f->NoSave)
            continue;
        if (symbols.isEmpty() && !extSymbols) {
            // The long symbol goes into the line without a string of its own.
            saveBox(s, f->Symbol(), f->SubSymbol(), *f, saveParams, sysValues, withNull);
            continue;
        }
        const QString name = extSymbols ? f->ExtSymbol() : f->LongSymbol();
        if (!symbols.isEmpty() && !symbols.contains(name, Qt::CaseInsensitive))
            continue;
        saveBox(s, name, {}, *f, saveParams, sysValues, withNull);
    }
    return false;
}

} // namespace orv
