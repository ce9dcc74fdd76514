// The set's clipboard texts and the INI exchange text of the forms product.
#include "docwindow/textexchange.h"

#include "docwindow/documenttext.h"
#include "docwindow/formulwindow.h"

#include "formmodel/document/savedtext.h"
#include "formmodel/rules/aliascaptions.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/safefile.h"
#include "foundation/settings/inifile.h"
#include "foundation/text/numtext.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"
#include "foundation/text/uniqueid.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace orv {

namespace {

// An exchange file is a text of a few forms; anything far larger is not one.
constexpr qint64 kMaxExchangeFileSize = 64 * 1024 * 1024;
// As many documents as a set may hold when opened.
constexpr int kMaxExchangeDocuments = 1000;

bool isProjectSymbol(const QString& s)
{
    // At least one character is needed, so an empty symbol fails. Brackets, blanks and equals
    // signs fail too and cannot get into the ProjectSymbol line.
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9_]+$"));
    return rx.match(s).hasMatch();
}

// A value between quotes, each quote inside doubled, as a box line of the
// saved-document text reads it back whole.
QString quotedValue(const QString& v)
{
    return u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A form section as read: its form symbol and its box lines.
struct ExchangeForm {
    QString symbol;
    QStringList boxes;
};

// Sorts the lines of one section into the form's symbol and its boxes. Keys are compared without
// regard to case, and when Symbol occurs twice the later one counts.
ExchangeForm readExchangeForm(TIniFile& ini, const QString& section)
{
    QStringList lines;
    ini.ReadSectionValues(section, lines);
    QString symbol;
    QStringList boxes;
    for (const QString& line : std::as_const(lines)) {
        const qsizetype eq = line.indexOf(u'=');
        // Drops lines without an equals sign and lines with nothing before it. The second case
        // also keeps key[0] below within the string.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        if (key.compare(u"Symbol", Qt::CaseInsensitive) == 0) {
            symbol = line.mid(eq + 1).trimmed();
            continue;
        }
        if (key.compare(u"Date", Qt::CaseInsensitive) == 0 || key.compare(u"edit", Qt::CaseInsensitive) == 0)
            continue;
        if (key[0] != u'P' && key[0] != u'p')
            continue;
        // The leading p marks a box in the exchange text and is cut off here: P12=a"b becomes
        // 12="a""b".
        boxes << key.mid(1) + u'=' + quotedValue(line.mid(eq + 1));
    }
    // Anything but a project symbol names no form: the block then has no
    // symbol and the loading refuses it with its own note.
    if (!isProjectSymbol(symbol))
        symbol.clear();
    return {symbol, boxes};
}

// One form of a set as data-file lines.
void appendExchangeForm(const ExchangeForm& form, const QString& alias, bool first, QString& mainId, bool sysValues,
                        bool extSymbols, QStringList& dest)
{
    const QString& symbol = form.symbol;
    const QStringList& boxes = form.boxes;
    dest << QStringLiteral("[BEGINDATA]") << QStringLiteral("[Files]") << QStringLiteral("ProjectSymbol=") + symbol
         << QStringLiteral("[Param]");
    if (!alias.isEmpty())
        dest << QStringLiteral("ALIAS=") + alias;
    // The two flags only announce how box names and values are written; nothing is converted here.
    // They must therefore agree with the flags the text was written with in writeExchangeBoxes.
    if (extSymbols)
        dest << QStringLiteral("ExtSymbols=1");
    if (sysValues)
        dest << QStringLiteral("SysValues=1");
    // mainId carries the link from call to call. The main form stores its new ID there and the
    // forms after it name that ID in MDID, so a main form has to be appended before its
    // attachments.
    const QString id = UniqueId();
    dest << QStringLiteral("ID=") + id;
    if (first)
        mainId = id;
    else
        dest << QStringLiteral("MDID=") + mainId;
    dest << QStringLiteral("[FormulData]") << boxes << QStringLiteral("[ENDDATA]");
}

void writeExchangeBoxes(const TFormulData& doc, bool sysValues, bool extSymbols, QStringList& dest)
{
    for (const auto& f : doc.FieldList) {
        // Boxes marked NoSave and yes/no boxes are left out, so a text made here does not carry
        // them to an import.
        if (f->NoSave || f->DataType() == dt_Boolean)
            continue;
        QString line = u'p' + (extSymbols ? f->ExtSymbol() : f->LongSymbol()) + u'=';
        // ValueText decides whether a box is empty, even when ValueSys supplies what is written.
        // An empty box still gets its line, with nothing after the equals sign.
        const QString value = f->ValueText();
        // A line break would end the INI line: it travels as the saved
        // text's break character, which the reading turns back.
        if (!value.isEmpty())
            line += EncodeLineBreaks(sysValues ? f->ValueSys() : value);
        dest << line;
    }
}

} // namespace

// The first line of an exported set. The import compares the whole line, letter case included, and
// treats a text without it as foreign.
QString ClipboardSetMark()
{
    return QString::fromUtf16(kSavedDocProgramId);
}

QStringList ClipboardLines(const QString& text)
{
    // The two-character break stands first in the pattern, so a Windows line end counts once and
    // leaves no empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // Only one empty line at the end is dropped, the one a closing line break leaves. An empty
    // text thus gives no lines at all, which is what the import reports as Empty.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString ClipboardText(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Answers no text when the frame has no documents or when SaveData fails; otherwise the text
// begins with the mark line.
QString SetClipboardExportText(TFrame_FormulWindow& frame)
{
    if (frame.DocumentCount() == 0)
        return {};
    // SavetoClip is on only while the set is being saved. The guard turns it off on every way out,
    // exceptions included.
    struct ClipReset {
        bool& flag;
        ~ClipReset() { flag = false; }
    } reset{frame.SavetoClip};
    frame.SavetoClip = true;
    QStringList lines{ClipboardSetMark()};
    if (!frame.SaveData(&lines, false, true, true, true))
        return {};
    return ClipboardText(lines);
}

TClipboardImport ImportSetFromClipboardText(TFrame_FormulWindow& frame, const QString& text)
{
    QStringList lines = ClipboardLines(text);
    if (lines.isEmpty())
        return TClipboardImport::Empty;
    if (lines.front() != ClipboardSetMark())
        return TClipboardImport::Foreign;
    // The mark has served its purpose and is not a data line, so it goes before the loading.
    lines.removeFirst();
    return frame.LoadData(QString(), false, &lines, false, true, true, false) ? TClipboardImport::Loaded
                                                                               : TClipboardImport::NotRead;
}

std::pair<QString, QString> ClipboardImportMessage(TClipboardImport result)
{
    switch (result) {
    case TClipboardImport::Empty:
        return {QStringLiteral("Nie ma danych w schowku!"), QStringLiteral("UWAGA!")};
    case TClipboardImport::Foreign:
        return {QStringLiteral("Dane w schowku nie są przeznaczone dla tego programu!"), QStringLiteral("UWAGA!")};
    // Both results answer a pair of empty texts, so a caller has to check for that before showing
    // a message.
    case TClipboardImport::Loaded:
    case TClipboardImport::NotRead:
        break;
    }
    return {};
}

QString CopyDataText(TFormulData& doc)
{
    QStringList lines;
    doc.DataSave(lines, true, false, true, false);
    return ClipboardText(lines);
}

// An empty answer means the paste may go on. A whole exported set, known by the mark followed by
// [BEGINDATA], gets a text that points to the import instead; everything else is called a wrong
// format. The size test comes first because two lines are looked at.
QString PasteRefusal(const QStringList& lines)
{
    if (!lines.isEmpty() && lines.front().toUpper() == u"[FORMULDATA]")
        return {};
    if (lines.size() < 2 || lines[0] != ClipboardSetMark() || lines[1].toUpper() != u"[BEGINDATA]")
        return QStringLiteral("Dane w schowku nie mają formatu danych dla formularzy");
    return QStringLiteral("Dane w schowku mają format do importu formularzy. \nJeśli chcesz importować formularze "
                          "wybierz \"Pliki / Importuj\".");
}

QString PasteRefusalCaption()
{
    return QStringLiteral("Wklej ze schowka...");
}

// Without noNum the lines pass unchanged. With it the names in the selected lines are ignored and
// the values are dealt out by position, starting at the chosen field.
QStringList PasteBoxLines(const QStringList& selected, const QStringList& fieldList, const QString& chosenField,
                          bool noNum)
{
    if (!noNum)
        return selected;
    const qsizetype c = chosenField.isEmpty() ? -1 : fieldList.indexOf(chosenField);
    QStringList out;
    for (qsizetype i = 0; i < selected.size(); ++i) {
        // With fields A, B, C, chosen field B and lines x=1, y=2, z=3, the result is B=1, C=2 and
        // an empty line. The empty line keeps the result as long as the selection; when the chosen
        // field is not in the list, all lines come out empty.
        const qsizetype at = c < 0 ? -1 : c + i;
        if (at < 0 || at >= fieldList.size()) {
            out << QString();
            continue;
        }
        const qsizetype eq = selected[i].indexOf(u'=');
        // A line without an equals sign gives its field an empty value.
        out << fieldList[at] + u'=' + (eq < 0 ? QString() : selected[i].mid(eq + 1));
    }
    return out;
}

void PasteIntoDocument(TFrame_FormulWindow& frame, TFormulData& doc, const QStringList& boxLines)
{
    // The boxes are wrapped as a small saved document so that DataLoad can read them. Lines
    // starting with a bracket are dropped, so pasted text cannot open a section of its own.
    QStringList lines{QStringLiteral("[PARAM]"), QStringLiteral("EXTSYMBOLS=1"), QStringLiteral("[FORMULDATA]")};
    for (const QString& l : boxLines)
        if (!l.startsWith(u'['))
            lines << l;
    // Only the document's own boxes take a pasted value.
    struct AcceptReset {
        TFormulData& d;
        bool kept;
        ~AcceptReset() { d.AcceptUndefinedField = kept; }
    } reset{doc, doc.AcceptUndefinedField};
    doc.AcceptUndefinedField = false;
    doc.DataLoad(&lines, true, false, true);
    // A document without a calculator in this frame keeps the pasted values and is not
    // recalculated.
    if (frame.FormulCalcOf(&doc))
        frame.CalcAll({&doc}, false);
}

// Works in two passes: first all sets are walked and their forms listed, then the listed forms are
// written out. Answers 0 for a missing list, -1 when no positive set count is found, -2 for too
// many forms and 1 when done. dest is touched only in the second pass, so it is unchanged for the
// other answers.
int ImportFormSetText(const QStringList* source, QStringList* dest, bool sysValues, bool extSymbols)
{
    if (!source || !dest)
        return 0;
    const std::unique_ptr<TIniFile> ini = TIniFile::CreateStrings(*source);
    const int count = ini->ReadInteger(QStringLiteral("Zestawy"), QStringLiteral("Count"), 0);
    if (count <= 0)
        return -1;
    // A count is outside input: no set or form can have fewer lines than one.
    const int bound = int(std::min<qsizetype>(source->size(), 1 << 20));
    struct Reference {
        QString section, alias;
        bool first;
    };
    QVector<Reference> refs;
    bool haveMain = false;
    for (int n = 1; n <= std::min(count, bound); ++n) {
        // The set's lines are read once, not once per form it names.
        QStringList lines;
        ini->ReadSectionValues(QStringLiteral("Zest_%1").arg(n), lines);
        // Names are stored in lower case, so Form_1 and form_1 are the same key; a later line
        // replaces an earlier one.
        QHash<QString, QString> keys;
        for (const QString& l : std::as_const(lines))
            if (l.contains(u'='))
                keys.insert(NameOfPair(l).toLower(), ValueOfPair(l));
        int forms = 0;
        // A count that cannot be read as a number counts as no forms, and the set is passed over.
        if (!StrictTextToInt(keys.value(QStringLiteral("formcount")), forms))
            forms = 0;
        forms = std::min(forms, bound);
        for (int i = 1; i <= forms; ++i) {
            const QString section = keys.value(QStringLiteral("form_%1").arg(i));
            if (section.isEmpty())
                continue;
            // Every form named becomes a document of its own: a text that
            // would make more than a set holds is refused before any is made.
            if (refs.size() >= kMaxExchangeDocuments)
                return -2;
            // The form numbered 1 is the main one. If the text has no usable form_1 at its start,
            // the first form that is named takes the role, so every MDID written later has an ID
            // to refer to.
            const bool first = i == 1 || !haveMain;
            haveMain = haveMain || first;
            refs.append({section, keys.value(QStringLiteral("alias_%1").arg(i)), first});
        }
    }
    // A form section named by many sets is read once.
    QHash<QString, ExchangeForm> read;
    QString mainId;
    for (const Reference& r : std::as_const(refs)) {
        // Section names that differ only in letter case share one reading. Each reference is still
        // appended separately, with its own alias and a new ID.
        const QString key = r.section.toLower();
        auto it = read.find(key);
        if (it == read.end())
            it = read.insert(key, readExchangeForm(*ini, r.section));
        appendExchangeForm(*it, r.alias, r.first, mainId, sysValues, extSymbols, *dest);
    }
    return 1;
}

int ExportFormSetText(TFormulData* doc, QStringList* dest, bool sysValues, bool extSymbols)
{
    if (!doc || !dest)
        return 0;
    try {
        // Follows the links both ways from doc and collects the documents that have no main form.
        // Started from attachment B of A, it takes B, goes up to A and enters A as the root. Since
        // A leads back to B, visited is what ends the walk.
        QVector<TFormulData*> roots, visited, queue{doc};
        while (!queue.isEmpty()) {
            TFormulData* d = queue.takeFirst();
            if (visited.contains(d))
                continue;
            visited << d;
            if (d->MainDatas().isEmpty()) {
                if (!roots.contains(d))
                    roots << d;
            } else {
                queue += d->MainDatas();
            }
            queue += d->SubDatas();
        }
        *dest << QStringLiteral("[Zestawy]") << QStringLiteral("Count=%1").arg(roots.size()) << QString();
        for (int n = 1; n <= roots.size(); ++n) {
            TFormulData* root = roots[n - 1];
            // The root is form 1 and its attachments follow, so a root with two attachments gets
            // FormCount=3. A document attached to two roots is written under each of them.
            const QVector<TFormulData*> subs = root->SubDatas();
            *dest << QStringLiteral("[Zest_%1]").arg(n) << QStringLiteral("FormCount=%1").arg(subs.size() + 1)
                  << QStringLiteral("form_1=Zest%1Form_1").arg(n) << QStringLiteral("Alias_1=") + root->AliasSymbol();
            // Both places marked %1 take j + 2: for n = 1 and j = 0 the line reads
            // form_2=Zest1Form_2. The section headings below must be built with the same numbers,
            // or the import will not find the form.
            for (int j = 0; j < subs.size(); ++j)
                *dest << QStringLiteral("form_%1=Zest%2Form_%1").arg(j + 2).arg(n)
                      << QStringLiteral("Alias_%1=").arg(j + 2) + subs[j]->AliasSymbol();
            for (int k = 1; k <= subs.size() + 1; ++k) {
                // k counts from 1 with the root first, so k = 2 is subs[0].
                const TFormulData* form = k == 1 ? root : subs[k - 2];
                *dest << QString() << QStringLiteral("[Zest%1Form_%2]").arg(n).arg(k)
                      << QStringLiteral("Symbol=") + form->ProjectSymbol;
                writeExchangeBoxes(*form, sysValues, extSymbols, *dest);
            }
        }
    } catch (const Exception&) {
        // dest may already hold the beginning of the text here, so it must not be used after an
        // answer of 0.
        return 0;
    }
    return 1;
}

int ImportFormulsStd(TFrame_FormulWindow& frame, const QStringList& stdList, bool userInterface, bool calculate)
{
    QStringList converted;
    const int result = ImportFormSetText(&stdList, &converted, true, true);
    // Too many forms end the import before the frame is touched. The answer describes the
    // conversion only; what LoadData reports is not part of it.
    if (result == -2)
        return result;
    frame.LoadData(QString(), false, &converted, false, userInterface, calculate, false);
    return result;
}

TFormulData* ExportStartDocument(TFormulData* doc)
{
    // Goes one step up, to the first main form. A document without one, or null, comes back as it
    // is.
    if (doc && !doc->MainDatas().isEmpty())
        return doc->MainDatas().front();
    return doc;
}

bool ReadExchangeFile(const QString& fileName, QStringList& lines, QString& error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Nie można otworzyć pliku %1: %2").arg(fileName, f.errorString());
        return false;
    }
    QByteArray bytes;
    // Whatever makes the bounded reading fail, the user gets the unknown-format text.
    if (!ReadBounded(f, kMaxExchangeFileSize, bytes)) {
        error = ExchangeUnknownFormatText(fileName);
        return false;
    }
    // Must mirror WriteExchangeFile, which writes the same code page.
    lines = ClipboardLines(decodeText(bytes, TextEncoding::Cp1250));
    return true;
}

bool WriteExchangeFile(const QString& fileName, const QStringList& lines, QString& error)
{
    QByteArray bytes;
    // Every line gets a line end, the last one too. ClipboardLines drops the one empty line this
    // leaves, so a file read back has as many lines as were written, provided no line holds a
    // break itself.
    for (const QString& l : lines)
        bytes += toCp1250(l) + "\r\n";
    QString why;
    if (SafeWriteFile(fileName, bytes, &why))
        return true;
    error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(fileName, why);
    return false;
}

QString ExchangeUnknownFormatText(const QString& fileName)
{
    return QStringLiteral("Plik %1 ma nieznany format lub jest uszkodzony").arg(fileName);
}

QString ExchangeTooManyFormsText(const QString& fileName)
{
    // The number shown comes from the same constant that makes ImportFormSetText answer -2, so the
    // message follows when the limit changes.
    return QStringLiteral("Plik %1 zawiera więcej niż %2 formularzy (tyle mieści jeden zestaw) i nie został "
                          "zaimportowany.")
        .arg(fileName)
        .arg(kMaxExchangeDocuments);
}

QString ExchangeExportDoneText(const QString& fileName)
{
    return QStringLiteral("Eksport do: \"%1\" został wykonany!").arg(fileName);
}

} // namespace orv
