/*
 * Reads a 2013 data file and turns its forms into documents with newer symbols, personal data
 * lines and housing sums. ReadSource guards CzytajDane2013, which passes the box lines of
 * undamaged blocks to ImportujFormularz. There attachments and mainForms fill LinkSymbolData,
 * housing adds to RKwoty and, with NewFormul set, firstChain and secondChain create documents
 * through DodajDoc. These steps share SposRozlicz, which carries over from form to form, so
 * mainForms must set it before the chains use it. PlaceHousing runs last, when the sums are
 * complete.
 */
#include "import/previous/import2013.h"

#include "foundation/f3i/f3ifile.h"
#include "foundation/text/formatsettings.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

// j of an alias stem + j, 1 <= j <= max; 0 when it is not one.
int aliasNumber(const QString& alias, const QString& stem, int max)
{
    if (!alias.startsWith(stem))
        return 0;
    int j = 0;
    const QString rest = alias.mid(stem.size());
    // The number must be written plainly: with stem PITB_Z and max 5, PITB_Z3 gives 3, while
    // PITB_Z, PITB_Z03 and PITB_Z6 give 0.
    if (rest.isEmpty() || rest.startsWith(u'0') || !tryStrToInt(rest, j) || rest.contains(u' '))
        return 0;
    return j >= 1 && j <= max ? j : 0;
}

// Two digits are the minimum width: 7 gives "07", while 100, reached by the fifth row of the
// twentieth PIT/O, keeps its three.
QString nn(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The plain names serve as both symbol and alias of a return. Those ending in _M are aliases of
// the spouse's return, whose symbol has no such ending. DodajDoc links attachments by these
// aliases, so they must match exactly.
const QString kPIT36 = QStringLiteral("PIT36_20"), kPIT36M = QStringLiteral("PIT36_20_M");
const QString kPIT37 = QStringLiteral("PIT37_20"), kPIT37M = QStringLiteral("PIT37_20_M");
const QString kP36L = QStringLiteral("P36L_10"), kP36LM = QStringLiteral("P36L_10_M");
const QString kP28 = QStringLiteral("P28_18"), kP28M = QStringLiteral("P28_18_M");

} // namespace

// Adds up both people over the three forms that housing reads. A further form there needs a term
// here and in Ulgi, or PlaceHousing would miss its amounts.
Currency TRKwoty::Wydatki() const
{
    return P28_Wydatki[0] + P28_Wydatki[1] + P36_Wydatki[0] + P36_Wydatki[1] + P37_Wydatki[0] + P37_Wydatki[1];
}

Currency TRKwoty::Ulgi() const
{
    return P28_Ulgi[0] + P28_Ulgi[1] + P36_Ulgi[0] + P36_Ulgi[1] + P37_Ulgi[0] + P37_Ulgi[1];
}

// The "=" in the prefix keeps key "1" from matching a line "10=". Keys match in either letter
// case, the first matching line wins and its value comes untrimmed.
QString LineValue(const QStringList& lines, const QString& key, const QString& def)
{
    const QString prefix = key + u'=';
    for (const QString& line : lines)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return def;
}

// Splits at commas and blanks that stand outside quotes. The text a,,b gives three items with an
// empty one in the middle, a comma at the end adds none, and an unclosed quote runs to the end of
// the text.
QStringList CommaTextItems(const QString& v)
{
    QStringList items;
    QString item;
    // The flag any says that an item has begun, so a quoted empty string counts as an item and a
    // run of blanks does not.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'"') {
            any = true;
            // Inside quotes a doubled quote stands for one character: "a""b" is read as a"b.
            // Stepping over the second one keeps the quoted state on.
            if (quoted && i + 1 < v.size() && v[i + 1] == u'"') {
                item += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == u',' || c == u' ')) {
            if (any || c == u',')
                items << item;
            item.clear();
            any = false;
            // Blanks around a comma part no items.
            while (i + 1 < v.size() && v[i + 1] == u' ')
                ++i;
            // The blank has already ended the item, so the comma after it is stepped over;
            // otherwise "a ,b" would give an empty item between a and b.
            if (c == u' ' && i + 1 < v.size() && v[i + 1] == u',')
                ++i;
        } else {
            item += c;
            any = true;
        }
    }
    if (any)
        items << item;
    return items;
}

// Takes the first item of the value: 21="Nowy Targ" gives Nowy Targ, but without the quotes just
// Nowy. A missing key or a blank value gives an empty string.
QString importdata::TFormulDataList::GetValues(const QString& key) const
{
    const QString v = LineValue(*this, key);
    return v.isEmpty() ? v : CommaTextItems(v.trimmed()).value(0);
}

// Brings lines with a P before the box number into the shape GetValues reads: P12=a b becomes
// 12="a b". The quotes, with inner ones doubled, keep a value with blanks or commas together as
// one item.
importdata::TFormulDataList SavedFormBoxes(const QStringList& iniLines)
{
    importdata::TFormulDataList out;
    for (const QString& line : iniLines) {
        // The "=" must stand after at least one character of key. As a missing "=" gives -1, the
        // test also protects line[0] on an empty line.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 1 && (line[0] == u'P' || line[0] == u'p'))
            out << line.mid(1, eq - 1) + QStringLiteral("=\"") +
                       line.mid(eq + 1).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return out;
}

// Reads "1 234,50" as 1234.50: plain and non-breaking blanks are dropped and the comma becomes the
// dot that tryStrToCurr is told to expect. Text it cannot read gives a default Currency, with no
// error to the caller.
Currency ReadImportAmount(const QString& text)
{
    QString t = text;
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.replace(u',', u'.');
    Currency c;
    return tryStrToCurr(t, c, u'.') ? c : Currency();
}

// Files the value of a box under a key of LinkSymbolData; an empty box adds no line. Keys other
// than NIP_PESEL are appended even when the key is there already.
void TImport2013::addLink(const importdata::TFormulDataList& lines, int box, const QString& key)
{
    const QString value = lines.GetValues(QString::number(box));
    if (value.isEmpty())
        return;
    if (!key.contains(QLatin1String("NIP_PESEL"))) {
        LinkSymbolData << key + u'=' + value;
        return;
    }
    // One line per key: the identifiers as a list without repeats.
    const QString prefix = key + u'=';
    for (QString& line : LinkSymbolData) {
        if (!line.startsWith(prefix))
            continue;
        // With A stored, a new B turns the line into A;B, and a second A changes nothing. The
        // return after the first matching line keeps the value from being added again as a line of
        // its own.
        QStringList ids = line.mid(prefix.size()).split(u';');
        if (!ids.contains(value))
            line = prefix + (ids << value).join(u';');
        return;
    }
    LinkSymbolData << prefix + value;
}

namespace {

// A set's data file holds kilobytes; far more is no data file at all.
constexpr qint64 kMaxDataFileSize = 64LL * 1024 * 1024;

QString notADataFile(const QString& path, const QString& why)
{
    return QStringLiteral("Plik %1 nie jest plikiem danych programu Zeznik 2013 (%2).\n\nNiczego nie importowano.")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QString ImportReadFailure(const QString& why)
{
    return QStringLiteral("Nie udało się odczytać importowanych danych:\n%1\n\nNiczego nie importowano, "
                          "otwarty zestaw formularzy nie został zmieniony.")
        .arg(why);
}

// Gives the reason for refusing the file, or an empty string when it may be read. The search stops
// at the first undamaged block with a ProjectSymbol, so later blocks may still be damaged;
// CzytajDane2013 skips those itself.
QString TImport2013::CheckDataFile() const
{
    const QFileInfo info(DanePath);
    if (!info.isFile())
        return QStringLiteral("Nie znalazłem pliku %1!").arg(QDir::toNativeSeparators(DanePath));
    if (info.size() > kMaxDataFileSize)
        return notADataFile(DanePath, QStringLiteral("plik jest zbyt duży: %1 MB").arg(info.size() / (1024 * 1024)));
    try {
        TF3IFile file(DanePath, false);
        while (!file.Eof()) {
            QStringList block;
            QByteArray id;
            // The position before the read guards against an endless loop: a failed read that did
            // not move forward ends the search, one that did is followed by a try at the next
            // block.
            const qint64 at = file.Position();
            if (!file.LoadBlock(block, id)) {
                if (file.Position() <= at)
                    break; // nothing more can be read
                file.setErr(0);
                continue;
            }
            if (file.Err() != 0) { // a damaged block counts for nothing
                file.setErr(0);
                continue;
            }
            if (!LineValue(block, QStringLiteral("ProjectSymbol")).isEmpty())
                return {};
        }
    } catch (const std::exception& e) {
        // A std::exception thrown while reading becomes a refusal text, so the caller has one kind
        // of failure to handle.
        return notADataFile(DanePath, QString::fromUtf8(e.what()));
    }
    return notADataFile(DanePath, QStringLiteral("nie ma w nim żadnego formularza"));
}

// Wraps the virtual CzytajDane2013, so an import that overrides it gets the same handling of
// exceptions. A false result can come with an empty Refusal, for instance when DanePath is empty.
bool TImport2013::ReadSource()
{
    Refusal.clear();
    bool ok = false;
    try {
        ok = CzytajDane2013();
    } catch (const std::exception& e) {
        Refusal = ImportReadFailure(QString::fromUtf8(e.what()));
        Report.Skipped(QStringLiteral("import"), QString::fromUtf8(e.what()));
    }
    // A read that stops halfway may already have made documents, data lines and sums. They are
    // dropped so that a partial import is not taken for a result; Refusal stays to explain it.
    if (!ok) {
        Docs.reset();
        LinkSymbolData.clear();
        RKwoty = TRKwoty();
        HousingPlaced = false;
    }
    return ok;
}

bool TImport2013::CzytajDane2013()
{
    if (DanePath.isEmpty())
        return false;
    if (!QFileInfo(DanePath).isFile()) {
        Report.Skipped(DanePath, QStringLiteral("nie znalazłem pliku"));
        return false;
    }
    // The whole file is checked before any of it is taken.
    Refusal = CheckDataFile();
    if (!Refusal.isEmpty())
        return false;
    // The starting type, until a form brings another. A form that names none keeps the last one
    // read.
    SposRozlicz = trPodatnika;
    TF3IFile file(DanePath, false);
    RKwoty = TRKwoty();
    HousingPlaced = false;
    Report.Read(QStringLiteral("plik ") + QFileInfo(DanePath).fileName());
    while (!file.Eof()) {
        QStringList block;
        file.LoadBlock(block);
        if (file.Err() != 0) {
            // The data of a damaged block may be wrong anywhere.
            Report.Skipped(QStringLiteral("blok %1 pliku").arg(file.BlockCount()),
                           QStringLiteral("blok jest uszkodzony (błąd %1)").arg(file.Err()));
            // The error is cleared so that this block's damage is not held against the next one.
            file.setErr(0);
            continue;
        }
        if (block.isEmpty())
            continue;
        // Symbol and alias go to upper case because the later steps compare them exactly with
        // upper-case names.
        const QString symbol = LineValue(block, QStringLiteral("ProjectSymbol")).toUpper();
        QString alias = LineValue(block, QStringLiteral("alias")).toUpper();
        if (alias.isEmpty())
            alias = symbol;
        importdata::TFormulDataList boxes;
        // Box lines begin with a digit; heading lines such as ProjectSymbol and alias drop out
        // here.
        for (const QString& line : block)
            if (!line.isEmpty() && line[0].isDigit())
                boxes << line;
        ImportujFormularz(boxes, symbol, alias);
    }
    // Has to wait for the end of the loop: the sums come from several forms, and a PIT/D in the
    // file may turn up after the return it belongs to.
    PlaceHousing();
    return true;
}

// Offers the form to the steps in turn; a step that does not know the alias does nothing. The
// steps raise m_mapped when they recognise the form, which decides between "read" and "skipped" in
// the report. Personal data and housing sums are gathered even without NewFormul.
void TImport2013::ImportujFormularz(const importdata::TFormulDataList& l, const QString& symbol, const QString& alias)
{
    m_mapped = false;
    attachments(l, alias);
    mainForms(l, alias);
    housing(l, alias);
    if (NewFormul) {
        firstChain(symbol, alias);
        secondChain(symbol, alias);
    }
    const QString what = symbol + QStringLiteral(" (") + alias + u')';
    if (m_mapped)
        Report.Read(QStringLiteral("formularz ") + what);
    else
        Report.Skipped(QStringLiteral("formularz ") + what, QStringLiteral("z tego formularza nie przenosi się danych"));
}

// Collects the rows of numbered attachments. The key starts with the person, 1 or 2, and a stem
// with _M or _MAL means the spouse. Rows are numbered through all attachments of a kind, so the
// formulas join attachment number j and the row into one running number.
void TImport2013::attachments(const importdata::TFormulDataList& l, const QString& a)
{
    for (int p = 1; p <= 2; ++p) {
        const QString pre = QString::number(p);
        if (int j = aliasNumber(a, p == 1 ? QStringLiteral("PITO_Z") : QStringLiteral("PITO_M_Z"), 20)) {
            m_mapped = true;
            for (int k = 1; k <= 5; ++k) {
                // For PITO_Z2 and k = 3 the number is 5 * 1 + 3, so the key is 1_UPR08_ and the
                // boxes are 111 to 114.
                const QString key = pre + QStringLiteral("_UPR") + nn(5 * (j - 1) + k) + u'_';
                const int b = 81 + 10 * k;
                addLink(l, b, key + QStringLiteral("PESEL"));
                addLink(l, b + 1, key + QStringLiteral("imie1"));
                addLink(l, b + 2, key + QStringLiteral("nazwisko"));
                addLink(l, b + 3, key + QStringLiteral("data_ur"));
            }
        }
        if (int j = aliasNumber(a, p == 1 ? QStringLiteral("PITB_Z") : QStringLiteral("PITB_M_Z"), 5)) {
            m_mapped = true;
            for (int i = 1; i <= 2; ++i) {
                // For PITB_Z3 and i = 2 the number is 6 + 2 - 2, so the key is 1_DG06_ and the
                // boxes start at 13.
                const QString key = pre + QStringLiteral("_DG") + nn(2 * j + i - 2) + u'_';
                const int b = i == 1 ? 7 : 13;
                addLink(l, b, key + QStringLiteral("rodz_dzial"));
                addLink(l, b + 1, key + QStringLiteral("REGON"));
                addLink(l, b + 2, key + QStringLiteral("miejsce_prow"));
            }
            for (int i = 1; i <= 3; ++i) {
                const QString key = pre + QStringLiteral("_SPDG") + nn(3 * j + i - 3) + u'_';
                // The three groups lie 11 boxes apart and start at 19, 30 and 41. For PITB_Z2 the
                // first has number 6 + 1 - 3, giving 1_SPDG04_. Box b + 1 is not carried over.
                const int b = 19 + 11 * (i - 1);
                addLink(l, b, key + QStringLiteral("nazwa"));
                addLink(l, b + 2, key + QStringLiteral("nip"));
                addLink(l, b + 3, key + QStringLiteral("REGON"));
                addLink(l, b + 4, key + QStringLiteral("miejsce_prow"));
            }
        }
        if (int j = aliasNumber(a, p == 1 ? QStringLiteral("PIT28A_Z") : QStringLiteral("PIT28A_MAL_Z"), 10)) {
            m_mapped = true;
            const QString key = pre + QStringLiteral("_DG28") + nn(j) + u'_';
            addLink(l, 6, key + QStringLiteral("rodz_dzial"));
            addLink(l, 7, key + QStringLiteral("miejsce_prow"));
        }
        if (int j = aliasNumber(a, p == 1 ? QStringLiteral("PIT28B_Z") : QStringLiteral("PIT28B_MAL_Z"), 10)) {
            m_mapped = true;
            for (int i = 1; i <= 2; ++i) {
                // Two groups to an attachment: PIT28B_Z2 gives numbers 03 and 04, read from boxes
                // 7 and 36 on.
                const QString key = pre + QStringLiteral("_SPDG28") + nn(2 * j + i - 2) + u'_';
                const int b = i == 1 ? 7 : 36;
                addLink(l, b, key + QStringLiteral("nazwa"));
                addLink(l, b + 1, key + QStringLiteral("nip"));
            }
        }
    }
}

// A filled box 1005 settles the matter even when its value is unusable: SposRozlicz then stays as
// it was and box 6 is not consulted. The flag box6 is false for forms whose box 6 is not to be
// read as the settlement type.
void TImport2013::settlementFrom(const importdata::TFormulDataList& l, bool box6)
{
    int t = 0;
    const QString v1005 = l.GetValues(QStringLiteral("1005"));
    if (!v1005.isEmpty()) {
        // Only the known types: an outside file must not give a value the
        // enumeration does not have.
        if (tryStrToInt(v1005, t) && t >= trNieznany && t <= trWspolneWdow)
            SposRozlicz = TTypRozliczenia(t);
        return;
    }
    if (!box6)
        return;
    const QString v6 = l.GetValues(QStringLiteral("6"));
    // The place of the digit 1, counted from zero, is the chosen member: 01 is member 1 and 00001
    // is member 4, the numbering setBox6 uses. Other values leave the type unchanged.
    if (v6 == QLatin1String("01"))
        SposRozlicz = trPodatnika;
    else if (v6 == QLatin1String("001"))
        SposRozlicz = trWspolne;
    else if (v6 == QLatin1String("0001"))
        SposRozlicz = trWspolneWdow;
    else if (v6 == QLatin1String("00001"))
        SposRozlicz = trSamotne;
}

// Turns the identification boxes of a return into data lines, prefix 1_ for the taxpayer and 2_
// for the spouse. A PIT-36 or PIT-37 without _M can give both; an alias ending in _M gives the
// spouse's alone.
void TImport2013::mainForms(const importdata::TFormulDataList& l, const QString& a)
{
    struct Box {
        const char* key;
        int box;
    };
    static const Box kPit3637[] = {{"urzadskarb", 9}, {"Kraj", 14},    {"nazwisko", 11}, {"imie1", 12},
                                   {"data_ur", 13},   {"woj", 15},     {"powiat", 16},   {"gmina", 17},
                                   {"ulica", 18},     {"nr_domu", 19}, {"nr_lok", 20},   {"miejsc", 21},
                                   {"kod_p", 22},     {"poczta", 23}};
    static const Box kSpouse[] = {{"urzadskarb", 9}, {"Kraj", 27},    {"nazwisko", 24}, {"imie1", 25},
                                  {"data_ur", 26},   {"woj", 28},     {"powiat", 29},   {"gmina", 30},
                                  {"ulica", 31},     {"nr_domu", 32}, {"nr_lok", 33},   {"miejsc", 34},
                                  {"kod_p", 35},     {"poczta", 36}};
    static const Box kOther[] = {{"urzadskarb", 5}, {"nazwisko", 7}, {"imie1", 8},    {"data_ur", 9},
                                 {"kraj", 10},      {"woj", 11},     {"powiat", 12},  {"gmina", 13},
                                 {"ulica", 14},     {"nr_domu", 15}, {"nr_lok", 16},  {"miejsc", 17},
                                 {"kod_p", 18},     {"poczta", 19}};
    // The argument only cuts a table to its first rows. Its default of 99 is above the length of
    // the tables, so it means the whole table.
    const auto lines = [&](const QString& pre, const Box* boxes, size_t n, int nipBox, size_t only = 99) {
        addLink(l, nipBox, pre + QStringLiteral("NIP_PESEL"));
        for (size_t i = 0; i < n && i < only; ++i)
            addLink(l, boxes[i].box, pre + QString::fromLatin1(boxes[i].key));
    };
    if (a == QLatin1String("PIT36_19") || a == QLatin1String("PIT37_19")) {
        m_mapped = true;
        settlementFrom(l, true);
        lines(QStringLiteral("1_"), kPit3637, std::size(kPit3637), 1);
        // The test looks at box 6 itself, not at SposRozlicz, which box 1005 may have set. The
        // spouse's tax office comes from box 9, the same as the taxpayer's.
        const QString v6 = l.GetValues(QStringLiteral("6"));
        if (v6 == QLatin1String("001") || v6 == QLatin1String("0001"))
            lines(QStringLiteral("2_"), kSpouse, std::size(kSpouse), 2);
    } else if (a == QLatin1String("PIT36_19_M") || a == QLatin1String("PIT37_19_M")) {
        m_mapped = true;
        settlementFrom(l, true);
        // The spouse's own return: the taxpayer boxes, "kraj" in lower case.
        Box own[std::size(kPit3637)];
        std::copy(std::begin(kPit3637), std::end(kPit3637), own);
        // Index 1 is the "Kraj" row of kPit3637; if the rows are moved, this index must move with
        // them or another key is renamed.
        own[1].key = "kraj";
        lines(QStringLiteral("2_"), own, std::size(own), 1);
    } else {
        static const char* kOthers[] = {"P28_17", "P28N_17", "PIT38_9", "PIT39_5"};
        for (const char* s : kOthers) {
            for (int p = 1; p <= 2; ++p) {
                if (a != QString::fromLatin1(s) + (p == 2 ? QStringLiteral("_M") : QString()))
                    continue;
                m_mapped = true;
                settlementFrom(l, false);
                lines(QString::number(p) + u'_', kOther, std::size(kOther), 1);
            }
        }
        for (int p = 1; p <= 2; ++p) {
            if (a != QStringLiteral("PIT36L_9") + (p == 2 ? QStringLiteral("_M") : QString()))
                continue;
            m_mapped = true;
            settlementFrom(l, false);
            // The limit of 4 takes the rows urzadskarb to data_ur and leaves the address out, so
            // the order of the first rows in kOther matters.
            lines(QString::number(p) + u'_', kOther, std::size(kOther), 1, 4);
        }
    }
}

// Adds the two housing amounts of a main form to the sums of its person; the member pointers in
// the table pick the pair of sums. PIT36_19_M with 1 000,00 in box 158 and 50,00 in box 190 adds
// 1000 to P36_Wydatki[1], 50 to P36_Ulgi[1] and 1050 to Suma.
void TImport2013::housing(const importdata::TFormulDataList& l, const QString& a)
{
    struct Row {
        const char* alias;
        int expBox, relBox;
        std::array<Currency, 2> TRKwoty::*exp;
        std::array<Currency, 2> TRKwoty::*rel;
    };
    static const Row kRows[] = {{"PIT36_19", 158, 190, &TRKwoty::P36_Wydatki, &TRKwoty::P36_Ulgi},
                                {"PIT37_19", 110, 125, &TRKwoty::P37_Wydatki, &TRKwoty::P37_Ulgi},
                                {"P28_17", 71, 104, &TRKwoty::P28_Wydatki, &TRKwoty::P28_Ulgi}};
    for (const Row& r : kRows) {
        for (int p = 0; p < 2; ++p) {
            if (a != QString::fromLatin1(r.alias) + (p == 1 ? QStringLiteral("_M") : QString()))
                continue;
            const Currency e = ReadImportAmount(l.GetValues(QString::number(r.expBox)));
            const Currency u = ReadImportAmount(l.GetValues(QString::number(r.relBox)));
            (RKwoty.*r.exp)[size_t(p)] += e;
            (RKwoty.*r.rel)[size_t(p)] += u;
            RKwoty.Suma += e + u;
        }
    }
}

// Ticks the member of box 6 that matches SposRozlicz; an unknown type leaves the box alone. Box 6
// cannot tell trMalzonkow from trPodatnika, as both are member 1; the number DodajDoc puts in box
// 1005 can.
void TImport2013::setBox6(TDoc* d) const
{
    int member = 0;
    switch (SposRozlicz) {
    case trPodatnika:
    case trMalzonkow: member = 1; break;
    case trWspolne: member = 2; break;
    case trWspolneWdow: member = 3; break;
    case trSamotne: member = 4; break;
    default: return;
    }
    d->SetTak(6, TBits().set(size_t(member)));
}

// Makes the documents for the main returns, PIT/B and PIT/Z. The old symbol picks the branch and
// the alias tells whose form it is.
void TImport2013::firstChain(const QString& s, const QString& a)
{
    const bool notJointType = SposRozlicz == trNieznany || SposRozlicz == trPodatnika || SposRozlicz == trMalzonkow;
    // Answers true when it has made a document. The callers depend on this: setBox6 needs one to
    // work on, PIT-36L reports a refusal, and P28_17 goes on to its second alias.
    const auto pair = [&](const char* oldAlias, const QString& symbol, const QString& alias, const QString& aliasM,
                          bool allowed) {
        const QString o = QString::fromLatin1(oldAlias);
        if (!allowed)
            return false;
        if (a == o)
            return DodajDoc(symbol, alias, {}), true;
        if (a == o + QStringLiteral("_M"))
            return DodajDoc(symbol, aliasM, {}), true;
        return false;
    };
    if (s == QLatin1String("PIT36_19")) {
        // Takes the last document in Docs for the one just made; DodajDoc counts on the same
        // order.
        if (pair("PIT36_19", kPIT36, kPIT36, kPIT36M, true))
            setBox6(Docs->GetDoc(Docs->Count() - 1));
    } else if (s == QLatin1String("PIT37_19")) {
        if (pair("PIT37_19", kPIT37, kPIT37, kPIT37M, true))
            setBox6(Docs->GetDoc(Docs->Count() - 1));
    } else if (s == QLatin1String("PIT36L_9")) {
        // The types trWspolne, trWspolneWdow and trSamotne make notJointType false, so no document
        // is made and the report gives the reason.
        if (!pair("PIT36L_9", kP36L, kP36L, kP36LM, notJointType) && a.startsWith(QLatin1String("PIT36L_9")))
            Report.Skipped(a, QStringLiteral("PIT-36L nie może być zeznaniem wspólnym"));
    } else if (s == QLatin1String("PIT38_9")) {
        pair("PIT38_9", QStringLiteral("PIT38_10"), QStringLiteral("PIT38_10"), QStringLiteral("PIT38_10_M"), true);
    } else if (s == QLatin1String("PIT39_5")) {
        pair("PIT39_5", QStringLiteral("PIT39_6"), QStringLiteral("PIT39_6"), QStringLiteral("PIT39_6_M"), true);
    } else if (s == QLatin1String("P28_17")) {
        // The alias P28_17 is bound by notJointType, P28N_17 is not. Both get the symbol P28_18
        // and are told apart by alias.
        if (!pair("P28_17", QStringLiteral("P28_18"), kP28, kP28M, notJointType))
            pair("P28N_17", QStringLiteral("P28_18"), QStringLiteral("P28N_18"), QStringLiteral("P28N_18_M"), true);
    } else if (s == QLatin1String("PITB_12")) {
        if (int j = aliasNumber(a, QStringLiteral("PITB_Z"), 5)) {
            DodajDoc(QStringLiteral("PITB_13"), a, {kPIT36, kP36L});
            nrPITB[0] = j;
        } else if (int k = aliasNumber(a, QStringLiteral("PITB_M_Z"), 5)) {
            // Under a joint settlement the spouse's attachment belongs to the taxpayer's PIT-36,
            // otherwise to the spouse's own PIT-36 or PIT-36L. Naming both is harmless, since
            // DodajDoc links to those that exist. nrPITB keeps the number of the latest attachment
            // of the person.
            DodajDoc(QStringLiteral("PITB_13"), a, isJoint() ? QStringList{kPIT36} : QStringList{kPIT36M, kP36LM});
            nrPITB[1] = k;
        }
    } else if (s == QLatin1String("PITZ_4")) {
        if (a == QLatin1String("PITZ"))
            DodajDoc(QStringLiteral("PITZ_5"), a, {kPIT36, kP36L});
        else if (a == QLatin1String("PITZ_M"))
            DodajDoc(QStringLiteral("PITZ_5"), a, isJoint() ? QStringList{kPIT36} : QStringList{kPIT36M, kP36LM});
    }
}

// Makes the documents for the remaining attachments, which keep their alias and get a new symbol.
// It relies on SposRozlicz being set already, since isJoint decides where some of the spouse's
// attachments belong.
void TImport2013::secondChain(const QString& s, const QString& a)
{
    // Makes a document when the alias is one of the two stems with a number from 1 to max; the
    // stem that fits decides which returns it is linked to. Other aliases make nothing.
    const auto annex = [&](const char* stem, const char* stemM, int max, const QString& symbol,
                           const QStringList& mains, const QStringList& mainsM) {
        if (aliasNumber(a, QString::fromLatin1(stem), max))
            DodajDoc(symbol, a, mains);
        else if (aliasNumber(a, QString::fromLatin1(stemM), max))
            DodajDoc(symbol, a, mainsM);
    };
    const QStringList spouse36 = isJoint() ? QStringList{kPIT36} : QStringList{kPIT36M};
    if (s == QLatin1String("P28A_14")) {
        annex("PIT28A_Z", "PIT28A_MAL_Z", 10, QStringLiteral("P28A_15"), {kP28}, {kP28M});
    } else if (s == QLatin1String("P28B_12")) {
        annex("PIT28B_Z", "PIT28B_MAL_Z", 10, QStringLiteral("P28B_13"), {kP28}, {kP28M});
    } else if (s == QLatin1String("PITO_19")) {
        annex("PITO_Z", "PITO_M_Z", 20, QStringLiteral("PITO_20"), {kPIT36, kPIT37}, {kPIT36M, kPIT37M});
        annex("PITO_28_Z", "PITO_28_MAL_Z", 20, QStringLiteral("PITO_20"), {kP28}, {kP28M});
        // Raised on the prefix alone, so the form is listed as read even when its number gave no
        // document.
        if (a.startsWith(QLatin1String("PITO_28")))
            m_mapped = true;
    } else if (s == QLatin1String("PITD_23")) {
        // One PIT/D serves both people, so it names the returns of both; DodajDoc links it to
        // those present.
        if (a == QLatin1String("PITD")) {
            m_mapped = true;
            DodajDoc(QStringLiteral("PITD_24"), a,
                     {kPIT36, kPIT37, kP28, QStringLiteral("P28N_18"), kPIT36M, kPIT37M, kP28M,
                      QStringLiteral("P28N_18_M")});
        }
    } else if (s == QLatin1String("PITM_5")) {
        m_mapped = true;
        annex("PITM_Z", "PITM_M_Z", 2, QStringLiteral("PITM_6"), {kPIT36}, spouse36);
    } else if (s == QLatin1String("PITZG_4B")) {
        m_mapped = true;
        annex("PITZG_Z", "PITZG_M_Z", 10, QStringLiteral("PITZG_5"), {kPIT36}, spouse36);
        annex("PITZG36L_Z", "PITZG36L_M_Z", 10, QStringLiteral("PITZG_5"), {kP36L}, {kP36LM});
        annex("PITZG38_Z", "PITZG38_M_Z", 10, QStringLiteral("PITZG_5"), {QStringLiteral("PIT38_10")},
              {QStringLiteral("PIT38_10_M")});
    }
}

// Gives the first document with the alias, or null when there is none or no set has been started.
TDoc* TImport2013::DocByAlias(const QString& alias) const
{
    if (!Docs)
        return nullptr;
    for (int i = 0; i < Docs->Count(); ++i)
        if (Docs->GetDoc(i)->Alias == alias)
            return Docs->GetDoc(i);
    return nullptr;
}

// Adds a document to the set, which is started on first use, and links it with its returns. Docs
// owns the document, so the pointer is good while the set keeps it. The aliases in mainAliases
// need not exist yet.
TDoc* TImport2013::DodajDoc(const QString& symbol, const QString& alias, const QStringList& mainAliases)
{
    m_mapped = true;
    auto made = std::make_unique<TDoc>();
    made->Symbol = symbol;
    made->Alias = alias;
    if (!Docs)
        Docs = std::make_unique<TSetDocs>();
    TDoc* d = Docs->Add(std::move(made));
    // The link is kept on both sides: the return gets the attachment's id and the attachment gets
    // the return's.
    const auto link = [](TDoc* main, TDoc* annex) {
        main->AddLDID(annex->Id());
        annex->AddMDID(main->Id());
    };
    // The new document is the last one, so stopping at i + 1 < Count() leaves it out of the search
    // for its own returns.
    for (const QString& m : mainAliases)
        for (int i = 0; i + 1 < Docs->Count(); ++i)
            if (Docs->GetDoc(i)->Alias == m)
                link(Docs->GetDoc(i), d);
    // Attachments that came before their main form in the file.
    for (auto it = m_wantedMains.cbegin(); it != m_wantedMains.cend(); ++it)
        if (it.value().contains(alias))
            link(d, it.key());
    // Entered after the search above, so a document does not meet its own list. A PITB_Z1 read
    // first waits here with PIT36_20 and P36L_10, and the later call that adds PIT36_20 finds it
    // and links the two.
    m_wantedMains.insert(d, mainAliases);
    // Stored as the plain enumeration number, the same form in which settlementFrom reads box
    // 1005.
    d->SetTekst(1005, QString::number(int(SposRozlicz)));
    Report.Placed(QStringLiteral("nowy formularz ") + symbol + QStringLiteral(" (") + alias + u')');
    return d;
}

// Puts the housing totals of both people on one PIT/D: the first one in the set, or a new one.
// HousingPlaced becomes true once a PIT/D is found or made, and stays false when the amounts have
// nowhere to go.
void TImport2013::PlaceHousing()
{
    const Currency exp = RKwoty.Wydatki(), rel = RKwoty.Ulgi();
    if (exp.isZero() && rel.isZero())
        return;
    TDoc* pitd = nullptr;
    if (Docs)
        for (int i = 0; i < Docs->Count() && !pitd; ++i)
            if (Docs->GetDoc(i)->Symbol == QLatin1String("PITD_24"))
                pitd = Docs->GetDoc(i);
    if (!pitd && Docs) {
        QStringList mains;
        for (const QString& m : {kPIT36, kPIT37, kP28, kPIT36M, kPIT37M, kP28M})
            if (DocByAlias(m))
                mains << m;
        // A PIT/D is made when at least one of these returns is in the set, and is linked to all
        // of them that are.
        if (!mains.isEmpty())
            pitd = DodajDoc(QStringLiteral("PITD_24"), QStringLiteral("PITD"), mains);
    }
    const auto amount = [](Currency c) { return currToStrFixed(c, 2, u',') + QStringLiteral(" zł"); };
    if (!pitd) {
        // Without a new set the window carries them into the open set.
        if (!NewFormul)
            return;
        if (!exp.isZero())
            Report.Skipped(QStringLiteral("wydatki mieszkaniowe z lat ubiegłych ") + amount(exp),
                           QStringLiteral("w zestawie nie ma zeznania, do którego można dołączyć PIT/D"));
        if (!rel.isZero())
            Report.Skipped(QStringLiteral("ulgi mieszkaniowe z lat ubiegłych ") + amount(rel),
                           QStringLiteral("w zestawie nie ma zeznania, do którego można dołączyć PIT/D"));
        return;
    }
    HousingPlaced = true;
    if (!exp.isZero()) {
        // The total is added to what the box already holds: 200 there and 300 from the returns
        // give 500.
        pitd->SetKwota(19, pitd->GetKwota(19) + exp);
        Report.Placed(QStringLiteral("wydatki mieszkaniowe z lat ubiegłych ") + amount(exp) +
                      QStringLiteral(" w PIT/D poz. 19"));
    }
    if (!rel.isZero()) {
        pitd->SetKwota(28, pitd->GetKwota(28) + rel);
        Report.Placed(QStringLiteral("ulgi mieszkaniowe z lat ubiegłych ") + amount(rel) +
                      QStringLiteral(" w PIT/D poz. 28"));
    }
}

} // namespace orv
