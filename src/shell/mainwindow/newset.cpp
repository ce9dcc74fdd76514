/*
 * Builds or changes a set of tax documents from a list of entries, and describes an open set in
 * the same list form. OtworzFormularze checks definitions, closes what is no longer listed, loads
 * or reuses the rest, links them, then fills boxes and calculates. Each entry's MainData carries
 * the loaded document forward, so annexes can find their returns. Box 1005 holds the filing mode
 * and box 1006 tells P28N from P28, which lets DescribeOpenSet and OpenSetSettlementType read back
 * what was written.
 */
#include "shell/mainwindow/newset.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"

#include <QSet>

namespace orv {

namespace {

// Shared by every set built in the process; while it is null, captions are left alone.
TShortCaptionRule g_shortCaptionRule = nullptr;

// A group of check boxes is written through its bits box ("001").
TFormulField* valueField(const TFormulData* doc, const QString& box)
{
    TFormulField* f = doc ? doc->GetField_(box, QString()) : nullptr;
    return f && f->BitsField() ? f->BitsField() : f;
}

// A bits box reads as its marks ("001").
QString boxText(const TFormulData* doc, const QString& box)
{
    TFormulField* f = valueField(doc, box);
    if (!f)
        return {};
    return f->DataType() == dt_Bits ? TFormulField::BitsToText(f->AsBits()) : f->ValueText();
}

// A document without the box is passed over quietly, so callers can run this across a whole set.
void setBox(TFormulData* doc, const QString& box, const QString& value)
{
    if (TFormulField* f = valueField(doc, box))
        f->SetValue(value);
}

// P28N exists only in the list. Its document is an ordinary P28_18 marked by box 1006, so list
// aliases go through here before they are compared with a document's alias.
QString returnAlias(const QString& alias)
{
    if (alias == QLatin1String("P28N_18"))
        return QStringLiteral("P28_18");
    if (alias == QLatin1String("P28N_18_M"))
        return QStringLiteral("P28_18_M");
    return alias;
}

// The first entry with the alias decides. If it names another edition the answer is null, and
// later entries are not tried; an empty FileName accepts whatever edition is open.
const TNewSetEntry* entryOf(const TNewSetList& list, const QString& alias, const QString& symbol)
{
    for (const TNewSetEntry& e : list)
        if (e.Alias.compare(alias, Qt::CaseInsensitive) == 0)
            return (e.FileName.isEmpty() || e.FileName.compare(symbol, Qt::CaseInsensitive) == 0) ? &e : nullptr;
    return nullptr;
}

QString aliasOfListed(const TNewSetList& list, int index)
{
    return index >= 0 && index < int(list.size()) ? returnAlias(list[size_t(index)].Alias) : QString();
}

// The first line with the name wins, ignoring case. The cut is at the first "=", so "A_X=B=C"
// gives "B=C" for "A_X"; a line starting with "=" is skipped.
QString aliasTableValue(const TFormulData& main, const QString& name)
{
    for (const QString& line : main.Aliases) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// The project symbol of an annex: its own, else the one its return's alias
// table gives (lines A_<alias>=<symbol>).
QString annexSymbol(const TNewSetEntry& e, const TFormulData* main)
{
    if (!e.FileName.isEmpty())
        return e.FileName;
    return main ? aliasTableValue(*main, QStringLiteral("A_") + e.Alias) : QString();
}

// Both joint modes set the first flag, and separate spouses or separation set the second. The rule
// runs again for reused documents, whose mode may have changed.
void applyShortCaption(TFormulData* doc, const TNewSetMode& mode)
{
    if (g_shortCaptionRule)
        g_shortCaptionRule(doc, mode.wspolne || mode.wspolneWdow, mode.malzonkow || mode.separacja);
}

// The place of the "1" is the choice. The widow flag is tested before the joint one, so with both
// set the result is "0001"; spouses filing separately and separation share "01" with a taxpayer
// alone.
QString methodBoxValue(const TNewSetMode& mode)
{
    if (mode.wspolneWdow)
        return QStringLiteral("0001");
    if (mode.wspolne)
        return QStringLiteral("001");
    if (mode.samotne)
        return QStringLiteral("00001");
    return QStringLiteral("01");
}

// A document of the window that a listed return stands for.
TFormulData* openReturn(TFrame_FormulWindow& frame, const QString& alias)
{
    // A document with no main documents counts as a return, so an annex with the same alias is not
    // taken for one.
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        TFormulData* d = frame.Document(i);
        if (d->MainDatas().isEmpty() && (d->AliasSymbol() == alias))
            return d;
    }
    return nullptr;
}

// Boxes the program fills in itself do not count as the user's data.
bool holdsTypedData(const TFormulData* d)
{
    for (const auto& f : d->FieldList) {
        if (!f || f->NoEdit() || f->ValueText().isEmpty())
            continue;
        const QString symbol = f->LongSymbol();
        if (symbol != QLatin1String("1005") && symbol != QLatin1String("1006") && symbol != QLatin1String("6"))
            return true;
    }
    return false;
}

// Documents to close when the set changes, from the last one back. A return stays when its alias
// and edition are listed; an annex also needs at least one of its present returns among those its
// entry names.
QVector<TFormulData*> unlistedDocuments(TFrame_FormulWindow& frame, const TNewSetList& list)
{
    QVector<TFormulData*> out;
    for (int i = frame.DocumentCount() - 1; i >= 0; --i) {
        TFormulData* d = frame.Document(i);
        QString alias = d->AliasSymbol();
        const TNewSetEntry* e = entryOf(list, alias, d->ProjectSymbol);
        // The document carries the plain alias even when the list calls it P28N, so the second
        // name is tried before it is given up.
        if (!e && alias == QLatin1String("P28_18"))
            e = entryOf(list, QStringLiteral("P28N_18"), d->ProjectSymbol);
        if (!e && alias == QLatin1String("P28_18_M"))
            e = entryOf(list, QStringLiteral("P28N_18_M"), d->ProjectSymbol);
        bool keep = e != nullptr;
        if (keep && !d->MainDatas().isEmpty()) {
            keep = false;
            for (int m : e->MainFormuls)
                for (const TFormulData* main : d->MainDatas())
                    if (main && main->AliasSymbol() == aliasOfListed(list, m))
                        keep = true;
        }
        if (!keep)
            out << d;
    }
    return out;
}

} // namespace

void SetShortCaptionRule(TShortCaptionRule rule)
{
    g_shortCaptionRule = rule;
}

int SettlementTypeOf(const TNewSetMode& mode)
{
    // The tests run in rising priority and each overwrites the one before: wspolne with
    // wspolneWdow gives 6, samotne with malzonkow gives 4, and separacja wins over the others. No
    // flag gives 1.
    int type = 1;
    if (mode.samotne)
        type = 2;
    if (mode.wspolne)
        type = 3;
    if (mode.wspolneWdow)
        type = 6;
    if (mode.malzonkow)
        type = 4;
    if (mode.separacja)
        type = 5;
    return type;
}

// The list is both input and output: MainData is filled as documents are made. Returns must come
// before their annexes, and MainFormuls must hold valid indexes into the list, because annexes
// read MainData through them.
TNewSetResult OtworzFormularze(TFrame_FormulWindow& frame, TNewSetList& list, bool modyfikacja,
                               const TNewSetMode& mode, const QStringList& linkSymbolData, bool userInterface)
{
    TNewSetResult result;
    WaitCursor wait;
    const int settlement = SettlementTypeOf(mode);
    QStringList links = linkSymbolData;

    // Every return's definition must be there before anything is closed:
    // a set holding data is never emptied for a form that cannot be made.
    for (const TNewSetEntry& e : list) {
        // Annexes are not checked here, since their symbol may stand in the alias table of a
        // return that is not loaded yet. A return that will be reused needs no definition file.
        if (!e.MainFormuls.isEmpty())
            continue;
        const QString symbol = e.FileName.isEmpty() ? returnAlias(e.Alias) : e.FileName;
        const bool reused = modyfikacja && openReturn(frame, returnAlias(e.Alias));
        if (!reused && frame.DefinitionFileFor(symbol + QStringLiteral(".AFDef"), symbol).isEmpty()) {
            const QString message =
                QStringLiteral("Nie znalazłem projektu formularza o symbolu: %1!").arg(e.Alias);
            AppMessageBox(message, QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
            result.messages << message;
            return result;
        }
    }

    if (modyfikacja) {
        for (int i = 0; i < frame.DocumentCount(); ++i) {
            QStringList own;
            // Link values are gathered before documents are closed, so those of a closing document
            // survive. A line of the open set replaces the caller's line of the same name:
            // "1@imie1=A" from the caller and "1@imie1=B" from a document leave B. Among
            // documents, the later one wins.
            if (const TCustomFormulCalc* calc = frame.FormulCalcOf(frame.Document(i)))
                calc->LinkSymbolsDataSaveToStrings(own, false);
            for (const QString& line : own) {
                const QString name = line.left(line.indexOf(u'='));
                bool replaced = false;
                for (QString& l : links)
                    if (l.left(l.indexOf(u'=')) == name) {
                        l = line;
                        replaced = true;
                    }
                if (!replaced)
                    links << line;
            }
        }
        const QVector<TFormulData*> closing = unlistedDocuments(frame, list);
        QStringList withData;
        for (const TFormulData* d : closing)
            if (holdsTypedData(d))
                withData << d->GetShortCaption(true);
        if (!withData.isEmpty()) {
            // "No" is the default button, and any answer but Yes leaves before the first removal,
            // with ok still false.
            const int answer = AppMessageBox(
                QStringLiteral("Z zestawu zostaną usunięte formularze z wpisanymi danymi:\n%1\n\nCzy usunąć je z zestawu?")
                    .arg(withData.join(QStringLiteral("\n"))),
                QStringLiteral("UWAGA !"), mb::YesNo | mb::IconQuestion | mb::DefButton2);
            if (answer != id::Yes) {
                result.messages << QStringLiteral("Zestaw formularzy nie został zmieniony.");
                return result;
            }
        }
        for (TFormulData* d : closing)
            if (frame.IndexOfDocument(d) >= 0)
                frame.RemoveFormul(d, false);
    } else {
        // A new set closes what is open without asking; a caller who wants a question must ask it
        // first.
        frame.RemoveFormuls();
    }

    // Remembers the survivors, so that the end of the method can tell new documents from kept
    // ones.
    QSet<const TFormulData*> before;
    for (int i = 0; i < frame.DocumentCount(); ++i)
        before.insert(frame.Document(i));

    TFormulData* lastMain = nullptr;
    for (TNewSetEntry& e : list) {
        if (!e.MainFormuls.isEmpty()) {
            TFormulData* firstMain = list[size_t(e.MainFormuls.front())].MainData;
            // The first listed return supplies the symbol when the entry has none, and also the
            // caption for the error text.
            const QString symbol = annexSymbol(e, firstMain);
            TFormulData* doc = nullptr;
            if (modyfikacja) {
                for (int i = 0; i < frame.DocumentCount() && !doc; ++i) {
                    TFormulData* d = frame.Document(i);
                    if (!d->MainDatas().isEmpty() && d->AliasSymbol() == e.Alias
                        && d->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0)
                        doc = d;
                }
            }
            if (!doc && !symbol.isEmpty())
                doc = frame.LoadProject(symbol + QStringLiteral(".AFDef"), nullptr, frame.DocumentCount() > 0, false,
                                        userInterface);
            if (!doc) {
                const QString caption = firstMain ? aliasTableValue(*firstMain, QStringLiteral("opis_") + e.Alias)
                                                  : QString();
                const QString message =
                    QStringLiteral("Nie znalazłem formularza: %1!").arg(caption.isEmpty() ? e.Alias : caption);
                AppMessageBox(message, QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
                result.messages << message;
                // Only this annex is skipped. The build goes on and can end with ok true and a
                // message in the result, so callers should look at both.
                continue;
            }
            for (int m : e.MainFormuls) {
                TFormulData* main = list[size_t(m)].MainData;
                // A kept annex may already hang on this return; the test stops a second
                // connection. An annex with two returns is loaded once and connected to both.
                if (main && !doc->MainDatas().contains(main))
                    frame.ConnectSubDataToMainData(doc, e.Alias, main);
            }
            e.MainData = doc;
            applyShortCaption(doc, mode);
            continue;
        }
        TFormulData* toLink = lastMain;
        const QString alias = returnAlias(e.Alias);
        TFormulData* doc = modyfikacja ? openReturn(frame, alias) : nullptr;
        if (!doc) {
            const QString symbol = e.FileName.isEmpty() ? alias : e.FileName;
            doc = frame.LoadProject(symbol + QStringLiteral(".AFDef"), nullptr, frame.DocumentCount() > 0, false,
                                    userInterface);
        }
        // Stored before the null test, so the entry shows no document if loading fails. The early
        // check only found a definition file; a failed load ends the build here with ok false.
        e.MainData = doc;
        lastMain = doc;
        if (!doc) {
            const QString message = QStringLiteral("Nie znalazłem projektu formularza o symbolu: %1!").arg(alias);
            AppMessageBox(message, QStringLiteral("UWAGA !"), mb::Ok | mb::IconError);
            result.messages << message;
            return result;
        }
        // The document and its calculator each hold an alias, and both are set to keep them in
        // step.
        doc->SetAliasSymbol(alias.isEmpty() ? doc->ProjectSymbol : alias);
        if (TCustomFormulCalc* calc = frame.FormulCalcOf(doc))
            calc->SetAliasSymbol(doc->AliasSymbol());
        // Neighbouring returns are linked both ways: A, B, C gives A-B and B-C, but not A-C. Two
        // entries can lead to the same document, such as P28_18 and P28N_18 in a changed set, and
        // it must not be linked to itself.
        if (toLink && toLink != doc) {
            toLink->AddLinkedData(doc);
            doc->AddLinkedData(toLink);
        }
        applyShortCaption(doc, mode);
        // Written for the plain form too: the empty value clears an old "N" when a kept document
        // changes from P28N to P28.
        if (alias == QLatin1String("P28_18") || alias == QLatin1String("P28_18_M"))
            setBox(doc, QStringLiteral("1006"), e.Alias.startsWith(QLatin1String("P28N")) ? QStringLiteral("N") : QString());
        if (doc->ProjectSymbol == QLatin1String("PIT36_20") || doc->ProjectSymbol == QLatin1String("PIT37_20"))
            setBox(doc, QStringLiteral("6"), methodBoxValue(mode));
    }

    // The returns' links to other documents depend on the set (a spouse's
    // return, the filing mode): a changed set builds them again.
    if (modyfikacja)
        for (const TNewSetEntry& e : list)
            if (TCustomFormulCalc* calc = e.MainData ? frame.FormulCalcOf(e.MainData) : nullptr)
                calc->ClearLinks();
    // Used before both calculation passes, so each works with the current filing mode in box 1005.
    const auto writeSettlement = [&] {
        for (int i = 0; i < frame.DocumentCount(); ++i)
            setBox(frame.Document(i), QStringLiteral("1005"), QString::number(settlement));
    };
    writeSettlement();
    // A new form's first calculation empties its identification boxes, so
    // the names go in after it, and a second pass works with them.
    frame.CalcAll({}, false);
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        TFormulData* d = frame.Document(i);
        if (TCustomFormulCalc* calc = frame.FormulCalcOf(d))
            calc->LinkSymbolsDataLoadFromStrings(links);
        if (!before.contains(d))
            ++result.created;
    }
    // With no link values in a new set, nothing was loaded after the first pass and a second one
    // is not needed.
    if (modyfikacja || !links.isEmpty()) {
        writeSettlement();
        frame.CalcAll({}, false);
    }
    if (!list.empty())
        frame.FormulData1().Caption = QStringLiteral("Nowe zeznanie(a) podatkowe");
    frame.DoChangeFormuls();
    // Filling and calculating are not the user's edits, so new documents start as unchanged. Kept
    // documents keep their own flag.
    for (int i = 0; i < frame.DocumentCount(); ++i)
        if (!before.contains(frame.Document(i)))
            frame.Document(i)->SetChanged(false);
    frame.Modified = false;
    result.ok = true;
    return result;
}

TNewSetList DescribeOpenSet(const TFrame_FormulWindow& frame)
{
    TNewSetList list;
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        const TFormulData* d = frame.Document(i);
        QString alias = d->AliasSymbol();
        // Undoes returnAlias: an "N" put in at position 3 turns "P28_18_M" into "P28N_18_M".
        if ((alias == QLatin1String("P28_18") || alias == QLatin1String("P28_18_M"))
            && boxText(d, QStringLiteral("1006")) == QLatin1String("N"))
            alias.insert(3, u'N');
        TNewSetEntry e;
        e.Alias = alias;
        e.FileName = d->ProjectSymbol;
        // Each document adds exactly one entry, in order, so a document's position in the frame is
        // also its index in the list. Skipping a document in this loop would break the MainFormuls
        // indexes.
        for (const TFormulData* main : d->MainDatas())
            for (int j = 0; j < frame.DocumentCount(); ++j)
                if (frame.Document(j) == main)
                    e.MainFormuls << j;
        list.push_back(e);
    }
    return list;
}

int OpenSetSettlementType(const TFrame_FormulWindow& frame)
{
    // Stays 0 when no document has a readable number in box 1005, which tells an unknown type from
    // a real one.
    int type = 0;
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        const TFormulData* d = frame.Document(i);
        const TFormulField* f = d->GetField_(QStringLiteral("1005"), QString());
        if (!f)
            continue;
        bool ok = false;
        const int v = f->ValueText().toInt(&ok);
        if (!ok)
            continue;
        type = v;
        // Box 1005 saying 3 while box 6 reads "0001" gives 6, and 6 with "001" gives 3. Other
        // marks, or no box 6, leave the number as it was.
        if (type == 3 || type == 6) {
            const QString method = boxText(d, QStringLiteral("6"));
            if (method == QLatin1String("001"))
                type = 3;
            else if (method == QLatin1String("0001"))
                type = 6;
        }
    }
    return type;
}

} // namespace orv
