/*
 * Feeds forms saved by the accounting-office product into two existing imports. The 2013 import
 * finds the chosen return, expands it into the members of its set if it has one, locates each
 * member's data file and passes its boxes to ImportujFormularz, with PlaceHousing run once at the
 * end. The PIT-5 import overrides only the source: it copies the picked December and November
 * forms into an INI in memory, laid out as the inherited reader expects. Names taken from the
 * product's files go through ResolveAccountingPath, and a refused one is reported as skipped.
 */
#include "import/accounting/importkt.h"

#include "import/accounting/accountingpaths.h"

#include "foundation/settings/inifile.h"
#include "foundation/text/formatsettings.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

QStringList TImport2013KT::OfferedSymbols()
{
    return {QStringLiteral("PIT28_17"), QStringLiteral("PIT36_19"), QStringLiteral("PIT36L_9"),
            QStringLiteral("PIT37_19"), QStringLiteral("PIT38_9"),  QStringLiteral("PIT39_5")};
}

QString TImport2013KT::CheckChoice() const
{
    return Rec ? QString() : QStringLiteral("Wybierz zeznanie za 2013 rok.");
}

bool TImport2013KT::CzytajDane2013()
{
    if (!Rec)
        return false;
    SposRozlicz = trPodatnika;
    // ResolveAccountingPath refuses absolute names, so FormulPath is first made relative to the
    // data folder. With the data in /kt/dane, /kt/dane/X/ROK2013 becomes X/ROK2013, while a path
    // elsewhere starts with ".." and is refused.
    const TAccountingPath formDir = ResolveAccountingPath(AccountingDataDir,
        QDir(QFileInfo(AccountingDataDir).canonicalFilePath()).relativeFilePath(Rec->FormulPath), QStringLiteral("DANEFORM.FRI"));
    if (!formDir.Ok()) {
        Report.Skipped(Rec->FormulCaption, formDir.Error);
        return false;
    }
    const QString zest = ResolveAccountingPath(formDir.Path, QStringLiteral("ZESTFORM.DTA"), QString()).Path;
    const QString daneForm = ResolveAccountingPath(formDir.Path, QStringLiteral("DANEFORM.FRI"), QString()).Path;
    const QString sPodat = ResolveAccountingPath(AccountingDataDir, QStringLiteral("sPodat.ini"), QString()).Path;
    const QStringList clients = SectionKeys(sPodat, QStringLiteral("nazwy"));
    const QStringList set = SectionLines(zest, QStringLiteral("zestaw_") + Rec->IdFormul);
    const QStringList spis = SectionLines(daneForm, QStringLiteral("spis"));
    QStringList members;
    const bool isSet = !set.isEmpty();
    // A return without a set becomes its own single member in the same "id=symbol" form, so one
    // loop serves both cases. Set lines starting with "!" are not members; they hold the year,
    // client and alias looked up further down.
    if (!isSet)
        members << Rec->IdFormul + u'=' + Rec->SymbolFormul;
    else
        for (const QString& l : set)
            if (!l.startsWith(u'!'))
                members << l;
    RKwoty = TRKwoty();
    Report.Read(QStringLiteral("zeznanie z programu Kantorek ORV: ") + Rec->FormulCaption);
    for (const QString& member : members) {
        const QString id = member.left(member.indexOf(u'='));
        const QString symbol = member.mid(member.indexOf(u'=') + 1).toUpper();
        int year = 2013, client = 1;
        tryStrToInt(LineValue(set, QStringLiteral("!rok_") + id, QStringLiteral("2013")), year);
        QString folder = Rec->SubFolder;
        // A set may take a member from another client. Client 7 gives "DANE0007.OBS", and the
        // first [nazwy] key containing it supplies the real folder name; with no such key the bare
        // name is used. Outside a set the picked client's folder stays.
        if (isSet && tryStrToInt(LineValue(set, QStringLiteral("!podat_") + id, QStringLiteral("1")), client) && client >= 1) {
            const QString wanted = QStringLiteral("DANE%1.OBS").arg(client, 4, 10, QLatin1Char('0'));
            folder = wanted;
            for (const QString& k : clients)
                if (k.contains(wanted, Qt::CaseInsensitive)) {
                    folder = k;
                    break;
                }
        }
        const QString dataFile = LineValue(spis, symbol);
        const QString what = symbol + QStringLiteral(" (") + id + u')';
        if (dataFile.isEmpty()) {
            Report.Skipped(what, QStringLiteral("brak pliku danych tego formularza w DANEFORM.FRI"));
            continue;
        }
        // Every name comes from the product's files: it must stay inside.
        const TAccountingPath data = ResolveAccountingPath(
            AccountingDataDir, folder + QStringLiteral("/ROK%1/").arg(year) + dataFile,
            isSet ? QStringLiteral("ZESTFORM.DTA") : QStringLiteral("DANEFORM.FRI"));
        if (!data.Ok()) {
            Report.Skipped(what, data.Error);
            continue;
        }
        // Stays empty when the data file does not exist; the form is still passed on, with no
        // boxes.
        QStringList lines;
        if (QFileInfo(data.Path).isFile())
            lines = SectionLines(data.Path, id);
        // The program's own symbol of the PIT-28; the set's alias when given.
        const QString mapped = symbol == QLatin1String("PIT28_17") ? QStringLiteral("P28_17") : symbol;
        // For PIT28_17 without an alias line both names become P28_17. An alias that merely
        // repeats the product's symbol is mapped too, while a different one is passed on
        // unchanged.
        const QString alias = LineValue(set, QStringLiteral("!alias_") + id, mapped).toUpper();
        ImportujFormularz(SavedFormBoxes(lines), mapped, alias == symbol ? mapped : alias);
    }
    PlaceHousing();
    return true;
}

QStringList TImportPIT5zKT::OfferedSymbols() { return {QStringLiteral("PIT5_15"), QStringLiteral("PIT5L_3")}; }

QString TImportPIT5zKT::CheckChoice() const
{
    if (!RecPIT5)
        return QStringLiteral("Wybierz PIT-5 podatnika za grudzień.");
    if (!RecPIT5Listopad)
        return QStringLiteral("Wybierz PIT-5 podatnika za listopad.");
    // The spouse is optional, but a December form requires the November one. A spouse's November
    // alone passes here and is not read, because TworzIniFile returns null without December.
    if (RecPIT5_mal && !RecPIT5Listopad_mal)
        return QStringLiteral("Wybierz PIT-5 małżonka za listopad.");
    return {};
}

std::unique_ptr<TIniFile> TImportPIT5zKT::TworzIniFile(int n)
{
    TResultWyborFormularzaKT* dec = n == 1 ? RecPIT5.get() : RecPIT5_mal.get();
    TResultWyborFormularzaKT* nov = n == 1 ? RecPIT5Listopad.get() : RecPIT5Listopad_mal.get();
    if (!dec)
        return nullptr;
    auto ini = TIniFile::CreateStrings({});
    int k = 0;
    for (auto [pick, month] : {std::pair{dec, 12}, std::pair{nov, 11}}) {
        if (!pick)
            continue;
        // Counts only the picks present, so the section numbers have no gaps: December alone gives
        // Form_1 and Count=1, both give Form_1 for December and Form_2 for November.
        ++k;
        const QString section = QStringLiteral("Form_%1").arg(k);
        const TAccountingPath fri = ResolveAccountingPath(AccountingDataDir,
            pick->SubFolder + QStringLiteral("/ROK2014/") + pick->SymbolFormul + QStringLiteral(".FRI"),
            QStringLiteral("DANEFORM.FRI"));
        if (!fri.Ok()) {
            Report.Skipped(pick->FormulCaption, fri.Error);
        } else {
            QStringList lines = SectionLines(fri.Path, pick->IdFormul);
            ini->WriteSectionValues(section, lines);
        }
        // Written even when the path was refused, so the form still counts and reaches the reader
        // without box lines.
        ini->WriteString(section, QStringLiteral("symbol"), pick->SymbolFormul);
        // Day, month, year without separators: December gives "01122014", the shape from which the
        // inherited reader picks out month and year.
        ini->WriteString(section, QStringLiteral("date"), QStringLiteral("01%1%2").arg(month).arg(2014));
    }
    ini->WriteString(QStringLiteral("Formularze"), QStringLiteral("Count"), QString::number(k));
    // No "ident" key is written, which makes the inherited reader take the client folder from here
    // instead of searching the client codes.
    ini->WriteString(QStringLiteral("podatnik"), QStringLiteral("subfolder"), dec->SubFolder);
    return ini;
}

} // namespace orv
