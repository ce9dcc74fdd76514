/*
 * Reads the text of a DIG form definition into a list of source elements. LoadDigLayout passes
 * each line to readLine, where a section header closes the element at hand and opens the next, and
 * a "name=value" line goes to the handler of the current section or to applyKey, which writes it
 * into the target element. The shared State holds the defaults, the running limits and the line
 * number used in error messages. Finished elements wait in numbered slots and reach the caller's
 * list only when the whole text has been read without an exception.
 */
#include "formmodel/layout/digreader.h"

#include "formmodel/layout/digkeys.h"
#include "formmodel/layout/digstate.h"
#include "formmodel/layout/numberlist.h"
#include "foundation/errors/errors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orv {

// Color numbers count from 1, and the form's own table goes before the built-in colors. With a
// table of three, n = 3 gives colorTable[2], while n = 4 falls through to pale red.
TColor DigDefaultColor(int n, const QVector<TColor>& colorTable) {
    if (n <= 0)
        return clBlack;
    if (colorTable.size() >= n)
        return colorTable[n - 1];
    switch (n) {
    case 1:
    case 8:
        return 7237230; // grey 110
    case 2:
    case 7:
        return 14474460; // grey 220
    case 3:
    case 4:
        return 15724287; // pale red
    case 5:
    case 6:
    case 10:
        return 8421631; // red 255, 128, 128
    case 9:
        return clWhite;
    default:
        return 65535; // yellow
    }
}

namespace dig {

using namespace digid;

namespace {

// Relies on the ids 13 to 19 being consecutive in digid. These sections describe the document as a
// whole.
bool isDataSection(int id) { return id >= Opis && id <= Korekty; }

// The formats are copied from the state at this moment, so a FORMATDATY line read earlier shapes
// the elements made after it.
std::unique_ptr<TSourceElement> makeElement(const State& st, TSourceKind kind) {
    auto e = NewSourceElement(kind);
    e->CharSet = 238;
    e->DateFormat = e->DateFormatVisible = st.dateFormat;
    e->DateSeparator = st.dateSeparator;
    e->TimeFormat = e->TimeFormatVisible = st.timeFormat;
    e->TimeSeparator = st.timeSeparator;
    e->ThSeparator = st.thSeparator;
    e->DecSeparator = st.decSeparator;
    e->CurrFormat = st.currFormat;
    e->NegCurrFormat = st.negCurrFormat;
    e->Decimal = 2;
    return e;
}

// Accepts leading spaces and one sign, then digits up to the end: " -12" gives -12, while "12 ",
// "-" and empty text are refused. On failure out keeps its old value.
bool strictInt(QStringView text, qint64& out) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v can't overflow however long the text is. The extra 1 lets
        // the magnitude of INT_MIN through; the check after the sign then refuses +2147483648.
        if (v > qint64(INT_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    out = v;
    return true;
}

// A dot counts only after the last path separator: "a.b\c" with ".htm" becomes "a.b\c.htm", and
// "c.chm" becomes "c.htm".
QString changeFileExt(const QString& name, const QString& ext) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    return (dot > sep ? name.left(dot) : name) + ext;
}

// Inner quotes are doubled, so a"b becomes "a""b" and can be told apart in a comma-separated pair.
QString quoted(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Call it before appending. It checks the limit of one element and then charges the same count to
// the limit of the whole definition.
void checkFieldRoom(State& st, TSourceElement& e, qint64 count) {
    if (e.Fields.size() + count > kMaxFieldsPerElement)
        digError(st, QStringLiteral("element opisuje więcej niż %1 pól").arg(kMaxFieldsPerElement));
    st.useListEntries(count);
}

// The previous element has no end mark of its own, so a new header finishes it first, while
// st.section still names the old section. The slot number chosen here sets the element's place in
// the final list, as LoadDigLayout empties the slots in ascending order.
void openSection(State& st, int id) {
    finishElement(st);
    switch (id) {
    case Kolory:
        st.current = makeElement(st, TSourceKind::Colors);
        st.currentSlot = 3;
        break;
    case Kartka:
        st.current = makeElement(st, TSourceKind::Sheet);
        st.current->BrushColor = clWhite;
        st.currentSlot = 5;
        break;
    case Obszar:
        st.current = makeElement(st, TSourceKind::Background);
        st.current->isBackround = true;
        st.currentSlot = 6;
        break;
    case Kreska:
        st.current = makeElement(st, TSourceKind::Line);
        st.currentSlot = 9;
        break;
    case Prostokat:
        st.current = makeElement(st, TSourceKind::Rectangle);
        st.currentSlot = 8;
        break;
    case Napis:
        st.current = makeElement(st, TSourceKind::Text);
        st.current->FontName = QStringLiteral("Arial");
        st.current->FontColor = st.color(st.textFontDefault);
        st.currentSlot = kTextSlot;
        break;
    case Pole:
        st.current = makeElement(st, TSourceKind::Field);
        st.current->FontColor = st.color(st.fieldFontDefault);
        st.currentSlot = kFieldSlot;
        break;
    case Przelacznik:
        st.current = makeElement(st, TSourceKind::CheckBox);
        st.current->PenColor = st.color(st.fieldFontDefault);
        st.current->FieldType = dt_Boolean;
        st.currentSlot = kCheckBoxSlot;
        break;
    case Rysunek:
        st.current = makeElement(st, TSourceKind::Picture);
        st.currentSlot = 10;
        break;
    // This section makes no element here. Its three values are gathered in the state, and clearing
    // them keeps one picture's data out of the next.
    case RysunekBin:
        st.binName.clear();
        st.binData.clear();
        st.binType = pt_Unknown;
        break;
    default:
        // The first data section makes the document element and later ones share it. The cases in
        // readLine that use st.document without a test depend on this.
        if (isDataSection(id) && !st.document) {
            st.documentOwned = makeElement(st, TSourceKind::Data);
            st.document = st.documentOwned.get();
        }
        break;
    }
    st.section = id;
}

// The name is the color number: "3=255" grows an empty table to three entries and sets table[2]. A
// name that is no number is skipped, but a bad value after a good name raises an error.
void applyColorLine(State& st, const QString& name, const QString& value) {
    qint64 n = 0;
    if (!st.current || !strictInt(name, n))
        return;
    if (n < 1 || n > kMaxColorTable)
        digError(st, QStringLiteral("numer koloru %1 jest poza zakresem 1..%2").arg(n).arg(kMaxColorTable));
    const TColor c = digInt(st, name, value, INT_MIN, INT_MAX);
    QVector<TColor>& table = st.current->ColorTable;
    if (table.size() < n) {
        // Only the growth is charged, so setting the same number again costs nothing.
        st.useListEntries(n - table.size());
        table.resize(n);
    }
    table[n - 1] = c;
}

// The values are color numbers, resolved through st.color when an element needs them. Names 1 and
// 4 both set areaDefault, so the later of the two lines decides it.
void applyColorDefault(State& st, const QString& name, const QString& value) {
    if (name != QLatin1String("1") && name != QLatin1String("2") && name != QLatin1String("3")
        && name != QLatin1String("4"))
        return;
    const int v = digInt(st, name, value, INT_MIN, INT_MAX);
    switch (name[0].unicode()) {
    case '1':
        st.lineDefault = st.areaDefault = v;
        break;
    case '2':
        st.fieldFontDefault = v;
        break;
    case '3':
        st.textFontDefault = v;
        break;
    default:
        st.combDefault = st.areaDefault = v;
        break;
    }
}

// Any name other than the three known ones is a comma-separated list of symbols sharing one value:
// "P_1,P_2" with value "x" adds "P/1=x" and "P/2=x". The caller has upper-cased the name, so the
// symbols are stored in upper case.
void applyHelpIndex(State& st, const QString& uname, const QString& value) {
    TSourceFormAttrs& d = st.document->EditForm();
    if (uname == QLatin1String("NPL")) {
        d.HelpFileName = value;
        // Derives the index name from the help file only while none is set. An INDEX line
        // therefore wins whether it comes before or after NPL.
        if (d.HelpIndexFileName.isEmpty())
            d.HelpIndexFileName = changeFileExt(value, QStringLiteral(".htm"));
    } else if (uname == QLatin1String("INDEX")) {
        d.HelpIndexFileName = value;
    } else if (uname == QLatin1String("ZAKDOM")) {
        d.HelpHomeLink = value;
    } else {
        for (QString symbol : uname.split(QLatin1Char(','))) {
            if (symbol.isEmpty())
                continue;
            symbol.replace(QLatin1Char('_'), QLatin1Char('/'));
            d.HelpIndex.append(symbol + QLatin1Char('=') + value);
        }
    }
}

void applyKey(State& st, TSourceElement& e, int id, const QString& key, QStringView value);

} // namespace

// Always throws, and callers rely on it to stop them: they go on as if the check had passed.
void digError(const State& st, const QString& text) {
    throw EConvertError(QStringLiteral("Błąd w definicji formularza (wiersz %1): %2").arg(st.lineNo).arg(text));
}

// An open element takes the keys before the document does. Outside the data sections the result
// may be null, and readLine then drops the line.
TSourceElement* State::target() const {
    if (current)
        return current.get();
    return isDataSection(section) ? document : nullptr;
}

// The limit is checked before the counter and the slot change, so a refused element leaves both as
// they were.
void State::add(int slot, std::unique_ptr<TSourceElement> e) {
    roomForElements(1);
    ++elementCount;
    // set while the element is at hand: no walk over all of them later
    setLayer(*e, slot);
    slotLists[size_t(slot)].items.push_back(std::move(e));
}

// Checks without counting, so room for several elements can be asked for before they are made.
void State::roomForElements(qint64 more) const {
    if (elementCount + more > kMaxElements)
        digError(*this, QStringLiteral("definicja ma więcej niż %1 elementów").arg(kMaxElements));
}

// One total covers color tables and field lists across the whole definition. It is charged before
// the list grows, so an oversized range fails before it takes memory.
void State::useListEntries(qint64 count) {
    if (listEntries + count > kMaxListEntries)
        digError(*this, QStringLiteral("definicja ma więcej niż %1 pozycji list").arg(kMaxListEntries));
    listEntries += count;
}

// The name is noted after the registration returns, so the clean-up in LoadDigLayout releases only
// pictures whose registration went through. Data without a name is dropped.
void State::registerPicture(const QString& hex, TPictureType type, const QString& name) {
    if (name.isEmpty())
        return;
    RegisterPictureHex(hex, type, name);
    registeredPictures.append(name);
}

// Text that is no integer and a number outside lo..hi give separate messages, both naming the key.
// The returned value is within the bounds, which callers rely on when they narrow it.
int digInt(const State& st, const QString& key, QStringView value, int lo, int hi) {
    qint64 v = 0;
    if (!strictInt(value, v))
        digError(st, QStringLiteral("„%1” nie jest poprawną liczbą całkowitą (klucz %2)").arg(value.toString(), key));
    if (v < lo || v > hi)
        digError(st, QStringLiteral("wartość %1 klucza %2 jest poza zakresem %3..%4").arg(v).arg(key).arg(lo).arg(hi));
    return int(v);
}

void readLine(State& st, const QString& line) {
    // Lines starting with "[KOREKTA_" look like headers but are content. They pass on to the code
    // below, where the Korekty section keeps them whole.
    if (!line.isEmpty() && line.front() == u'[' && !line.startsWith(QLatin1String("[KOREKTA_"), Qt::CaseInsensitive)) {
        const int id = DigKeys().FindID(line);
        if (id >= Kolory && id <= Korekty) {
            openSection(st, id);
        } else {
            // An unknown header still ends the open element. Section 0 then makes the reader skip
            // lines until a known header comes.
            finishElement(st);
            st.section = 0;
        }
        return;
    }
    // Names are a few letters long: a plain scan finds the "=" sooner than
    // a call to a search built for long texts.
    const QChar* text = line.constData();
    const qsizetype size = line.size();
    qsizetype eq = 0;
    while (eq < size && text[eq] != u'=')
        ++eq;
    if (eq == size)
        eq = -1;
    // A line without "=" is all name with an empty value, and a line starting with "=" has no name
    // and is dropped.
    const qsizetype nameLength = eq < 0 ? size : eq;
    if (nameLength == 0)
        return;
    switch (st.section) {
    case 0:
    case Formularz:
        return;
    default:
        break;
    }
    // The name without a copy of its own: it is looked up and named in
    // messages only while the line is there.
    const QString name = QString::fromRawData(line.constData(), nameLength);
    // Most values are numbers read on the spot: a copy only where one is kept.
    const QStringView value = eq < 0 ? QStringView() : QStringView(line).mid(eq + 1);
    switch (st.section) {
    case Kolory:
        applyColorLine(st, name, value.toString());
        return;
    case KoloryDef:
        applyColorDefault(st, name, value.toString());
        return;
    case RysunekBin: {
        const QString uname = name.toUpper();
        if (uname == QLatin1String("NAZWA"))
            st.binName = value.toString();
        else if (uname == QLatin1String("RODZAJ"))
            st.binType = digInt(st, name, value, INT_MIN, INT_MAX) == 0 ? pt_Metafile : pt_Unknown;
        else if (uname == QLatin1String("DANE"))
            st.binData = value.toString();
        return;
    }
    // Here the whole line is stored, not just its value. The data sections leave the switch with
    // break, so a name that is also a known key goes on to applyKey for the document.
    case Zestaw:
        st.document->Aliases.append(line);
        break;
    case HelpIndex:
        applyHelpIndex(st, name.toUpper(), value.toString());
        break;
    case Korekty:
        st.document->CorrectList.append(line);
        break;
    default:
        break;
    }
    const int id = DigKeys().FindID(name);
    // Names missing from the table give id 0 and are passed over without an error.
    if (id < P1X)
        return;
    if (TSourceElement* e = st.target())
        applyKey(st, *e, id, name, value);
}

namespace {

bool isRectOrLine(const TSourceElement& e) {
    return e.Kind() == TSourceKind::Rectangle || e.Kind() == TSourceKind::Line;
}
bool isTextOrField(const TSourceElement& e) {
    return e.Kind() == TSourceKind::Text || e.Kind() == TSourceKind::Field;
}

// Digits 1-9999 without a leading zero.
bool isPlainNumber(QStringView v) {
    // The caller stores the text itself as the entry, so "007" must be refused here: the list
    // expansion writes numbers without leading zeros.
    if (v.isEmpty() || v.size() > 4 || v[0] == u'0')
        return false;
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A value other than 0, 1 or 2 keeps the old alignment instead of raising an error.
TAlignment alignOf(QStringView v, TAlignment old) {
    if (v == QLatin1String("0"))
        return TAlignment::taLeftJustify;
    if (v == QLatin1String("1"))
        return TAlignment::taCenter;
    if (v == QLatin1String("2"))
        return TAlignment::taRightJustify;
    return old;
}

// Lines are applied in the order of the text, and some keys read what earlier ones have set, so
// that order can change the result. The value is parsed as a number only in the branches that call
// num or coord; a bad number under a key that ignores it for this kind goes unnoticed.
void applyKey(State& st, TSourceElement& e, int id, const QString& key, QStringView value) {
    auto num = [&](int lo = INT_MIN, int hi = INT_MAX) { return digInt(st, key, value, lo, hi); };
    auto coord = [&] { return num(-kMaxCoord, kMaxCoord); };
    auto t = [&e]() -> TDigTempRec& { return tempOf(e); };
    const TSourceKind kind = e.Kind();
    switch (id) {
    // Each of the four keys replaces one coordinate and keeps the other, so they may come in any
    // order.
    case P1X: e.setP1(QPoint(coord(), e.p1().y())); break;
    case P1Y: e.setP1(QPoint(e.p1().x(), coord())); break;
    case P2X: e.setP2(QPoint(coord(), e.p2().y())); break;
    case P2Y: e.setP2(QPoint(e.p2().x(), coord())); break;
    case Szer:
    case Wlk: e.setWidth(coord()); break;
    case Wys: e.setHeight(coord()); break;
    case Gr: {
        if (isRectOrLine(e)) {
            int v = num();
            // 128 added to the width marks a dotted line: 130 gives psDot and width 2.
            if (v >= 128) {
                v -= 128;
                e.PenStyle = TPenStyle::psDot;
            }
            e.PenWidth = v;
        } else if (isTextOrField(e)) {
            e.FontWeight = num();
        }
        break;
    }
    case Typ: {
        const int v = num();
        if (kind == TSourceKind::Background) {
            // Types 0 to 5 stand for color numbers 2 to 7, and 255 for white. Other values leave
            // the colors alone.
            if (v >= 0 && v <= 5)
                e.BrushColor = e.PenColor = st.color(v + 2);
            else if (v == 255)
                e.BrushColor = e.PenColor = clWhite;
        } else if (kind == TSourceKind::Picture) {
            // Moves the picture from slot 10 to slot 7, so it enters the final list ahead of
            // rectangles, lines and ordinary pictures.
            if (v == 1) {
                st.currentSlot = 7;
                e.isBackround = true;
            }
        } else if (kind == TSourceKind::CheckBox) {
            // The lowest bit is a flag of its own and is stripped from the stored type: 4 and 5
            // both store 4, but only 4 sets dst_BoolDepend.
            if ((v & 1) == 0)
                e.FieldSubType = dst_BoolDepend;
            t().typ = v & ~1;
        } else {
            t().typ = v;
        }
        break;
    }
    case NrPrzel:
        e.SubTabIndex = num();
        e.SubSymbol = value.toString();
        break;
    case NrKoloru: {
        const int v = num();
        if (v != 0) {
            const TColor c = st.color(v);
            if (kind == TSourceKind::Background)
                e.BrushColor = e.PenColor = c;
            else if (isRectOrLine(e))
                e.PenColor = c;
            else if (isTextOrField(e))
                e.FontColor = c;
        } else if (kind == TSourceKind::Background) {
            // Zero asks for the default color. A background already colored, for example by an
            // earlier TYP line, keeps its color.
            if (e.BrushColor == clNone)
                e.BrushColor = e.PenColor = st.color(st.areaDefault);
        } else if (isRectOrLine(e)) {
            e.PenColor = st.color(st.lineDefault);
        } else if (kind == TSourceKind::Text) {
            e.FontColor = st.color(st.textFontDefault);
        } else if (kind == TSourceKind::Field) {
            e.FontColor = st.color(st.fieldFontDefault);
        }
        break;
    }
    case NrKolWypel: {
        TColor c = st.color(num());
        // A rectangle whose fill resolves to black takes the default line color instead.
        if (c == clBlack && kind == TSourceKind::Rectangle)
            c = st.color(st.lineDefault);
        e.BrushColor = c;
        break;
    }
    case TypWypel: {
        const int v = num();
        if (v == 0)
            e.BrushStyle = TBrushStyle::bsSolid;
        else if (v == 1)
            e.BrushStyle = TBrushStyle::bsClear;
        break;
    }
    case Rodzaj:
        // For a picture this has to come before DANE, which registers the data under the type
        // known at that point.
        if (kind == TSourceKind::Picture)
            t().PictureType = num() == 0 ? pt_Metafile : pt_Unknown;
        else if (kind == TSourceKind::Rectangle && value == QLatin1String("1"))
            t().Ellipse = true;
        break;
    case digid::Id: e.Id = value.toString(); break;
    case NrStr: e.PageNum = num(0, kMaxPage); break;
    case NapisKey: e.Caption = value.toString(); break;
    case Czcionka:
        // An empty value keeps the font set when the element was made, such as Arial for a text.
        if (!value.isEmpty())
            e.FontName = value.toString();
        break;
    case CzyPochyly: e.Italic = num(); break;
    case CzyOpis: e.IsLabelField = num() != 0; break;
    case Wyr:
    case TypMarg: e.Align = alignOf(value, e.Align); break;
    case Kat: e.angle = num(); break;
    case StrKod: e.CharSet = num(); break;
    case NrOdPola: e.NrOdPola = num(); break;
    case NrDoPola:
        e.NrDoPola = num();
        // The range needs its NRODPOLA line first. With 5 and then 8 it appends "5", "6", "7" and
        // "8"; a start below 1 or an end before the start appends nothing.
        if (e.NrOdPola >= 1 && e.NrDoPola >= e.NrOdPola) {
            checkFieldRoom(st, e, qint64(e.NrDoPola) - e.NrOdPola + 1);
            // Leaving at equality, before the increment, keeps n from overflowing when the range
            // ends at INT_MAX.
            for (int n = e.NrOdPola;; ++n) {
                e.Fields.append(QString::number(n));
                if (n == e.NrDoPola)
                    break;
            }
        }
        break;
    case Pola: {
        // One box number as the list would write it, the usual case: its
        // text is the entry.
        if (isPlainNumber(value) && e.Fields.size() < kMaxFieldsPerElement) {
            st.useListEntries(1);
            e.Fields.append(value.toString());
            break;
        }
        bool tooMany = false;
        // The expansion is given only the room left in this element, so a huge range isn't written
        // out before it is refused.
        const auto numbers = ExpandNumberList(value, kMaxFieldsPerElement - int(e.Fields.size()), &tooMany);
        // This count is over the limit whatever the element holds, so the call serves to raise the
        // usual error.
        if (tooMany)
            checkFieldRoom(st, e, qint64(kMaxFieldsPerElement) + 1);
        st.useListEntries(numbers.size());
        for (uint16_t n : numbers)
            e.Fields.append(QString::number(n));
        break;
    }
    case Nrp: e.Symbol = value.toString(); break;
    case Nrtx:
        // A leading minus isn't part of the symbol: "-P5" stores "P5" and makes the field
        // read-only.
        if (value.startsWith(QLatin1Char('-'))) {
            e.ExtSymbol = value.mid(1).toString();
            e.NoEdit = true;
        } else {
            e.ExtSymbol = value.toString();
        }
        break;
    case WspMarg: t().MargValue = coord(); break;
    case TypPola: {
        const int v = num();
        if (v == 0) {
            e.FieldType = dt_Text;
        } else if (v == 1 || v == 2) {
            // Amounts and percentages bring their own separators and formats, replacing those
            // copied in makeElement.
            e.FieldType = v == 1 ? dt_Currency : dt_Percent;
            e.ThSeparator = QLatin1Char(' ');
            e.DecSeparator = QLatin1Char(',');
            e.CurrFormat = 3;
            e.NegCurrFormat = 8;
            e.NullVisible = true;
        } else if (v == 3) {
            e.FieldType = dt_Number;
            e.NullVisible = true;
        } else if (v == 4) {
            e.FieldType = dt_Date;
        }
        break;
    }
    case NSekcji: e.LinkSection = value.toString(); break;
    case Symbol1: e.LinkSymbol = value.toString(); break;
    // After SYMBOL1=A, SYMBOL2=B gives "A","B" with the quotes. Alone it stores the bare value,
    // and a SYMBOL1 line coming later would overwrite the pair.
    case Symbol2:
        e.LinkSymbol = e.LinkSymbol.isEmpty() ? value.toString()
                                               : quoted(e.LinkSymbol) + QLatin1Char(',') + quoted(value.toString());
        break;
    case NrWar: e.LinkVariantId = value == QLatin1String("0") ? QString() : value.toString(); break;
    case TypWar: e.LinkVariantType = num(); break;
    case Dokl: e.Decimal = uint8_t(num(0, 255)); break;
    case ObcGr:
        e.DecTrunc = num() != 0;
        // Cutting to whole units sets the rounding step to 1. A later ZAOKR line replaces that
        // step.
        if (e.DecTrunc)
            e.Round = 1.0;
        break;
    case Zaokr: {
        bool ok = false;
        const double r = value.toDouble(&ok);
        // Unlike the integer keys, a value that can't be read, or is infinite or NaN, gives 0 and
        // no error.
        e.Round = ok && std::isfinite(r) ? r : 0.0;
        break;
    }
    case Ukryte:
        e.Hidden = num() != 0;
        // Hiding also blocks editing. A later UKRYTE=0 shows the field again but doesn't lift
        // NoEdit.
        if (e.Hidden)
            e.NoEdit = true;
        break;
    case MaxLinii: e.LineCount = num(0, kMaxLineCount); break;
    case MaxZnakow: e.MaxChars = num(0, kMaxChars); break;
    case GrKratki: e.FrameWidth = num(0, kMaxFrameWidth); break;
    case CzyRowno:
        e.EqualSpansChar = num() != 0;
        // Set even when the value is 0: the presence of the key is what counts here.
        e.NoStretchEqualSpansChar = true;
        break;
    case TypDan: t().MaskType = num(); break;
    case SkladDaty: t().DateMember = uint8_t(num(0, 255)); break;
    case DlRoku: t().YearLen = uint8_t(num(0, 255)); break;
    case NrKolKr: {
        const int v = num();
        t().FrameColor = st.color(v == 0 ? st.combDefault : v);
        break;
    }
    case Podz: t().CharMask = value.toString(); break;
    case Nazwa: e.PictureName = value.toString(); break;
    case Dane:
        // Uses the name and type read so far, so NAZWA and RODZAJ must stand above DANE in the
        // section.
        if (!value.isEmpty())
            st.registerPicture(value.toString(), t().PictureType, e.PictureName);
        break;
    case Symbol: e.EditForm().FormulSymbol = value.toString(); break;
    case OpisKey: e.EditForm().FormulCaption = value.toString(); break;
    case OpisK: e.EditForm().FormulShortCaption = value.toString(); break;
    case Test: e.EditForm().TestVersion = value.toString(); break;
    // A known key that is accepted and has no effect.
    case Aktualny: break;
    case WewNrWzoru: e.EditForm().IntVersion = value.toString(); break;
    case Build: e.EditForm().ProjectBuild = num(); break;
    // prepend keeps room in front, so many such lines cost no more than their text
    case Katalog: e.EditForm().Cataloque.prepend(value.toString().replace(QLatin1Char(';'), QLatin1Char(','))); break;
    // KATALOG goes in front and PODKATALOG at the end, so "A;B" and "C" give "A,B\C" in either
    // order.
    case PodKatalog:
        e.EditForm().Cataloque += QLatin1Char('\\') + value.toString().replace(QLatin1Char(';'), QLatin1Char(','));
        break;
    case FormatDaty:
        // Kept in the state for elements made later, and copied to the document at once, since
        // that element may have been made with the earlier format.
        st.dateFormat = value.toString();
        e.DateFormat = st.dateFormat;
        if (st.document) {
            TSourceElement& d = *st.document;
            d.DateFormat = d.DateFormatVisible = st.dateFormat;
            d.DateSeparator = st.dateSeparator;
            d.TimeFormat = d.TimeFormatVisible = st.timeFormat;
            d.TimeSeparator = st.timeSeparator;
        }
        break;
    case TloBiale:
        // Works only after a GRKRATKI line has given the element a frame width above 0.
        if (value == QLatin1String("1") && e.FrameWidth > 0)
            e.BrushColor = clWhite;
        break;
    case Autor: e.EditForm().Author = value.toString(); break;
    case OpisK2: e.EditForm().FormulShortCaption2 = value.toString(); break;
    case NrAkapit: e.IdAkapitu = value.toString(); break;
    case NrGr: e.IdGR = value.toString(); break;
    // The value isn't looked at, so the key turns this on even when written with 0.
    case PustePolaPrzekr: e.PustePolaPrzekreslone = true; break;
    default: break;
    }
}

} // namespace
} // namespace dig

// Does nothing when either pointer is null. The caller's list is untouched until reading and the
// closing passes have succeeded, so an error leaves it as it was.
void LoadDigLayout(const QStringList* s, TSourceElementList* list, int defPageNum) {
    if (!s || !list)
        return;
    dig::State st;
    st.defPageNum = defPageNum;
    try {
        for (const QString& line : *s) {
            // Counted before the line is read, so an error names the line that caused it.
            ++st.lineNo;
            dig::readLine(st, line);
        }
        // Errors from the closing steps name the line after the last one.
        ++st.lineNo;
        // No header follows the last section, so its element is finished here. This must come
        // before finishPasses, which would otherwise run without it.
        dig::finishElement(st);
        dig::finishPasses(st);
    } catch (...) {
        // Nothing made so far survives: the elements must not release the
        // pictures on their own, the reader gives back what it registered.
        auto forget = [](TSourceElement* e) {
            if (e)
                e->PictureName.clear();
        };
        forget(st.current.get());
        forget(st.documentOwned.get());
        for (auto& slot : st.slotLists)
            for (auto& e : slot.items)
                forget(e.get());
        // Each name was noted once per registration, so a picture registered twice is released
        // twice.
        for (const QString& name : st.registeredPictures)
            ReleasePicture(name);
        throw;
    }
    // Slots come out in ascending order, and elements within a slot in the order they hold there.
    for (auto& slot : st.slotLists)
        for (auto& e : slot.items) {
            // The notes kept while reading are dropped before ownership passes to the list.
            e->TempRec.reset();
            list->Add(std::move(e));
        }
}

} // namespace orv
