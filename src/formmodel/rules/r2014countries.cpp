/*
 * Holds the country names of the returns and answers two questions about a text: whether it names
 * a country of the table, and whether that country is shut out of the abolition relief. The
 * constant array feeds the choice table, which IsCountryName searches; the relief check uses its
 * own sorted list and does not look at the country array. Both derived tables are local statics,
 * built on first use and unchanged afterwards, so callers may keep a reference to the choice
 * table. The two checks clean their input in different ways, so one can accept a spelling that the
 * other rejects.
 */
#include "formmodel/rules/r2014countries.h"

#include <QStringList>

#include <algorithm>

namespace orv {

namespace {

// A row's place matters: country i of this array stands in row i + 1 of CountryChoiceTable(), so
// an inserted row shifts the later ones. kCountryCount must change with the rows: one row too many
// does not compile, and one too few leaves a last entry with null pointers, which would become a
// blank choice. The codes are not in order, so a search by code has to go through the array. A
// name that also stands in kReliefExcluded must be changed there too, since the two lists are
// joined by spelling alone.
constexpr TCountry kCountries[kCountryCount] = {
    {u"AF", u"Afganistan"},
    {u"AX", u"Aland Islands"},
    {u"AL", u"Albania"},
    {u"DZ", u"Algieria"},
    {u"AD", u"Andora"},
    {u"AO", u"Angola"},
    {u"AI", u"Anguilla"},
    {u"AQ", u"Antarktyda"},
    {u"AG", u"Antigua i Barbuda"},
    {u"AN", u"Antyle holenderskie"},
    {u"SA", u"Arabia Saudyjska"},
    {u"AR", u"Argentyna"},
    {u"AM", u"Armenia"},
    {u"AW", u"Aruba"},
    {u"AU", u"Australia"},
    {u"AT", u"Austria"},
    {u"AZ", u"Azerbejdżan"},
    {u"BS", u"Bahamy"},
    {u"BH", u"Bahrajn"},
    {u"BD", u"Bangladesz"},
    {u"BB", u"Barbados"},
    {u"BE", u"Belgia"},
    {u"BZ", u"Belize"},
    {u"BJ", u"Benin"},
    {u"BM", u"Bermudy"},
    {u"BT", u"Bhutan"},
    {u"BY", u"Białoruś"},
    {u"BO", u"Boliwia"},
    {u"BA", u"Bośnia i Hercegowina"},
    {u"BW", u"Botswana"},
    {u"BR", u"Brazylia"},
    {u"BN", u"Brunei Darussalam"},
    {u"IO", u"Brytyjskie Terytorium Oceanu Indyjskiego"},
    {u"BG", u"Bułgaria"},
    {u"BF", u"Burkina Faso"},
    {u"BI", u"Burundi"},
    {u"XC", u"Ceuta"},
    {u"CL", u"Chile"},
    {u"CN", u"Chiny"},
    {u"HR", u"Chorwacja"},
    {u"CY", u"Cypr"},
    {u"TD", u"Czad"},
    {u"ME", u"Czarnogóra"},
    {u"DK", u"Dania"},
    {u"DM", u"Dominika"},
    {u"DO", u"Dominikana"},
    {u"DJ", u"Dżibuti"},
    {u"EG", u"Egipt"},
    {u"EC", u"Ekwador"},
    {u"ER", u"Erytrea"},
    {u"EE", u"Estonia"},
    {u"ET", u"Etiopia"},
    {u"FK", u"Falklandy"},
    {u"FJ", u"Fidżi Republika"},
    {u"PH", u"Filipiny"},
    {u"FI", u"Finlandia"},
    {u"FR", u"Francja"},
    {u"TF", u"Francuskie Terytorium Południowe"},
    {u"GA", u"Gabon"},
    {u"GM", u"Gambia"},
    {u"GH", u"Ghana"},
    {u"GI", u"Gibraltar"},
    {u"GR", u"Grecja"},
    {u"GD", u"Grenada"},
    {u"GL", u"Grenlandia"},
    {u"GE", u"Gruzja"},
    {u"GU", u"Guam"},
    {u"GG", u"Guernsey"},
    {u"GY", u"Gujana"},
    {u"GF", u"Gujana Francuska"},
    {u"GP", u"Gwadelupa"},
    {u"GT", u"Gwatemala"},
    {u"GN", u"Gwinea"},
    {u"GQ", u"Gwinea Równikowa"},
    {u"GW", u"Gwinea-Bissau"},
    {u"HT", u"Haiti"},
    {u"ES", u"Hiszpania"},
    {u"HN", u"Honduras"},
    {u"HK", u"Hongkong"},
    {u"IN", u"Indie"},
    {u"ID", u"Indonezja"},
    {u"IQ", u"Irak"},
    {u"IR", u"Iran"},
    {u"IE", u"Irlandia"},
    {u"IS", u"Islandia"},
    {u"IL", u"Izrael"},
    {u"JM", u"Jamajka"},
    {u"JP", u"Japonia"},
    {u"YE", u"Jemen"},
    {u"JE", u"Jersey"},
    {u"JO", u"Jordania"},
    {u"KY", u"Kajmany"},
    {u"KH", u"Kambodża"},
    {u"CM", u"Kamerun"},
    {u"CA", u"Kanada"},
    {u"QA", u"Katar"},
    {u"KZ", u"Kazachstan"},
    {u"KE", u"Kenia"},
    {u"KG", u"Kirgistan"},
    {u"KI", u"Kiribati"},
    {u"CO", u"Kolumbia"},
    {u"KM", u"Komory"},
    {u"CG", u"Kongo"},
    {u"CD", u"Kongo, Republika Demokratyczna"},
    {u"KP", u"Koreańska Republika Ludowo-Demokratyczna"},
    {u"XK", u"Kosowo"},
    {u"CR", u"Kostaryka"},
    {u"CU", u"Kuba"},
    {u"KW", u"Kuwejt"},
    {u"LA", u"Laos"},
    {u"LS", u"Lesotho"},
    {u"LB", u"Liban"},
    {u"LR", u"Liberia"},
    {u"LY", u"Libia"},
    {u"LI", u"Liechtenstein"},
    {u"LT", u"Litwa"},
    {u"LV", u"Łotwa"},
    {u"LU", u"Luksemburg"},
    {u"MK", u"Macedonia"},
    {u"MG", u"Madagaskar"},
    {u"YT", u"Majotta"},
    {u"MO", u"Makau"},
    {u"MW", u"Malawi"},
    {u"MV", u"Malediwy"},
    {u"MY", u"Malezja"},
    {u"ML", u"Mali"},
    {u"MT", u"Malta"},
    {u"MP", u"Mariany Północne"},
    {u"MA", u"Maroko"},
    {u"MQ", u"Martynika"},
    {u"MR", u"Mauretania"},
    {u"MU", u"Mauritius"},
    {u"MX", u"Meksyk"},
    {u"XL", u"Melilla"},
    {u"FM", u"Mikronezja"},
    {u"UM", u"Minor"},
    {u"MD", u"Mołdowa"},
    {u"MC", u"Monako"},
    {u"MN", u"Mongolia"},
    {u"MS", u"Montserrat"},
    {u"MZ", u"Mozambik"},
    {u"MM", u"Myanmar (Burma)"},
    {u"NA", u"Namibia"},
    {u"NR", u"Nauru"},
    {u"NP", u"Nepal"},
    {u"NL", u"Niderlandy (Holandia)"},
    {u"DE", u"Niemcy"},
    {u"NE", u"Niger"},
    {u"NG", u"Nigeria"},
    {u"NI", u"Nikaragua"},
    {u"NU", u"Niue"},
    {u"NF", u"Norfolk"},
    {u"NO", u"Norwegia"},
    {u"NC", u"Nowa Kaledonia"},
    {u"NZ", u"Nowa Zelandia"},
    {u"PS", u"Okupowane Terytorium Palestyny"},
    {u"OM", u"Oman"},
    {u"PK", u"Pakistan"},
    {u"PW", u"Palau"},
    {u"PA", u"Panama"},
    {u"PG", u"Papua Nowa Gwinea"},
    {u"PY", u"Paragwaj"},
    {u"PE", u"Peru"},
    {u"PN", u"Pitcairn"},
    {u"PF", u"Polinezja Francuska"},
    {u"PL", u"Polska"},
    {u"GS", u"Południowa Georgia i Połud. Wyspy Sandwich"},
    {u"PT", u"Portugalia"},
    {u"PR", u"Portoryko"},
    {u"CF", u"Rep. Środkowoafrykańska"},
    {u"CZ", u"Republika Czeska"},
    {u"KR", u"Republika Korei"},
    {u"ZA", u"Republika Południowej Afryki"},
    {u"RE", u"Reunion"},
    {u"RU", u"Rosja"},
    {u"RO", u"Rumunia"},
    {u"RW", u"Rwanda"},
    {u"EH", u"Sahara Zachodnia"},
    {u"BL", u"Saint Barthelemy"},
    {u"KN", u"Saint Kitts i Nevis"},
    {u"LC", u"Saint Lucia"},
    {u"MF", u"Saint Martin"},
    {u"VC", u"Saint Vincent i Grenadyny"},
    {u"SV", u"Salwador"},
    {u"WS", u"Samoa"},
    {u"AS", u"Samoa Amerykańskie"},
    {u"SM", u"San Marino"},
    {u"SN", u"Senegal"},
    {u"RS", u"Serbia"},
    {u"SC", u"Seszele"},
    {u"SL", u"Sierra Leone"},
    {u"SG", u"Singapur"},
    {u"SK", u"Słowacja"},
    {u"SI", u"Słowenia"},
    {u"SO", u"Somalia"},
    {u"LK", u"Sri Lanka"},
    {u"PM", u"Saint Pierre i Miquelon"},
    {u"US", u"Stany Zjednoczone Ameryki"},
    {u"SZ", u"Suazi"},
    {u"SD", u"Sudan"},
    {u"SR", u"Surinam"},
    {u"SJ", u"Svalbard i Jan Mayen"},
    {u"SH", u"Święta Helena"},
    {u"SY", u"Syria"},
    {u"CH", u"Szwajcaria"},
    {u"SE", u"Szwecja"},
    {u"TJ", u"Tadżykistan"},
    {u"TH", u"Tajlandia"},
    {u"TW", u"Tajwan"},
    {u"TZ", u"Tanzania"},
    {u"TG", u"Togo"},
    {u"TK", u"Tokelau"},
    {u"TO", u"Tonga"},
    {u"TT", u"Trynidad i Tobago"},
    {u"TN", u"Tunezja"},
    {u"TR", u"Turcja"},
    {u"TM", u"Turkmenistan"},
    {u"TV", u"Tuvalu"},
    {u"UG", u"Uganda"},
    {u"UA", u"Ukraina"},
    {u"UY", u"Urugwaj"},
    {u"UZ", u"Uzbekistan"},
    {u"VU", u"Vanuatu"},
    {u"WF", u"Wallis i Futuna"},
    {u"VA", u"Watykan"},
    {u"HU", u"Węgry"},
    {u"VE", u"Wenezuela"},
    {u"GB", u"Wielka Brytania"},
    {u"VN", u"Wietnam"},
    {u"IT", u"Włochy"},
    {u"TL", u"Wschodni Timor"},
    {u"CI", u"Wybrzeże Kości Słoniowej"},
    {u"BV", u"Wyspa Bouveta"},
    {u"CX", u"Wyspa Bożego Narodzenia"},
    {u"IM", u"Wyspa Man"},
    {u"CK", u"Wyspy Cooka"},
    {u"VI", u"Wyspy Dziewicze-USA"},
    {u"VG", u"Wyspy Dziewicze-W.B."},
    {u"HM", u"Wyspy Heard i McDonald"},
    {u"CC", u"Wyspy Kokosowe (Keelinga)"},
    {u"MH", u"Wyspy Marshalla"},
    {u"FO", u"Wyspy Owcze"},
    {u"SB", u"Wyspy Salomona"},
    {u"ST", u"Wyspy Świętego Tomasza i Książęca"},
    {u"TC", u"Wyspy Turks i Caicos"},
    {u"ZM", u"Zambia"},
    {u"CV", u"Zielony Przylądek"},
    {u"ZW", u"Zimbabwe"},
    {u"AE", u"Zjednoczone Emiraty Arabskie"},
};

// Art. 27g ust. 2 of the income tax act with the regulation on the
// countries applying harmful tax competition.
constexpr const char16_t* kReliefExcluded[] = {
    u"Andora", u"Anguilla", u"Antigua i Barbuda", u"Aruba", u"Sint Maarten", u"Curacao", u"Bahamy",
    u"Bahrajn", u"Barbados", u"Belize", u"Bermudy", u"Wyspy Dziewicze-W.B.", u"Wyspy Cooka",
    u"Dominika", u"Gibraltar", u"Grenada", u"Sark", u"Hongkong", u"Kajmany", u"Liberia",
    u"Liechtenstein", u"Makau", u"Malediwy", u"Wyspy Marshalla", u"Mauritius", u"Monako",
    u"Montserrat", u"Nauru", u"Niue", u"Panama", u"Samoa", u"Seszele", u"Saint Kitts i Nevis",
    u"Saint Lucia", u"Saint Vincent i Grenadyny", u"Tonga", u"Wyspy Turks i Caicos",
    u"Wyspy Dziewicze-USA", u"Vanuatu",
};

// Makes the comparison key of IsCountryName: "sri lanka" and "SriLanka" both become "SRILANKA".
// Tabs and line breaks stay, and so do Polish letters, so "Wegry" does not match "Węgry".
QString folded(const QString& text)
{
    QString s = text;
    s.remove(QChar(0x20));
    s.remove(QChar(0xA0));
    return s.toUpper();
}

} // namespace

// The array has no closing entry, so callers must stop at kCountryCount.
const TCountry* Countries()
{
    return kCountries;
}

const TTabWyboruDyn& CountryChoiceTable()
{
    // Filled by a lambda inside a static, so the first call builds it, and calls from other
    // threads at that moment wait until it is complete.
    static const TTabWyboruDyn table = [] {
        TTabWyboruDyn t;
        t.reserve(kCountryCount + 1);
        // The caption goes in first, which makes 250 rows in all and puts "Afganistan" in row 1.
        t.append({QString(), QStringLiteral("Spis państw"), kCaptionRow});
        for (const TCountry& c : kCountries) {
            const QString name = QString::fromUtf16(c.name);
            t.append({name, name, 0});
        }
        return t;
    }();
    return table;
}

// With the caption row and 249 countries the size is 250 and the result 249, which is also the row
// of the last country.
int CountryChoiceTableHigh()
{
    return int(CountryChoiceTable().size()) - 1;
}

bool IsCountryName(const QString& text)
{
    const QString key = folded(text);
    // Blank text ends here: the caption row holds an empty string, and an empty key must not make
    // it count as a country.
    if (key.isEmpty())
        return false;
    const TTabWyboruDyn& t = CountryChoiceTable();
    // Rows are folded one by one until the first match, so a text that names no country costs 250
    // foldings.
    return std::any_of(t.begin(), t.end(), [&](const TRTabWyboru& r) { return folded(r.w) == key; });
}

// Works on names only, and three of them, Sint Maarten, Curacao and Sark, have no row in
// kCountries: they are excluded here although IsCountryName rejects them. An empty or unknown name
// gives false, which means "not excluded" and says nothing about whether it is a country.
bool IsReliefExcludedCountry(const QString& name)
{
    static const QStringList sorted = [] {
        QStringList l;
        // Upper case comes before the sort, because binary_search needs the list ordered in the
        // same form as the key.
        for (const char16_t* n : kReliefExcluded)
            l.append(QString::fromUtf16(n).toUpper());
        l.sort();
        return l;
    }();
    // Blanks are folded, not removed: "Wyspy  Cooka" with two blanks becomes "WYSPY COOKA" and
    // matches, but "WyspyCooka" does not, though IsCountryName takes it. The replacement makes one
    // pass, so three blanks leave two and there is no match. Trimming comes after it and clears
    // what is left at the ends.
    const QString key = QString(name).replace(QLatin1String("  "), QLatin1String(" ")).trimmed().toUpper();
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

} // namespace orv
