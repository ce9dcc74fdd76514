/*
 * Carries a declaration through the engine and its window, reads statuses back, and turns an
 * official receipt into numbered lines for printing. A send leaves StatusOnLine false, so the next
 * short status query reads the engine's record and then switches back to online queries. The
 * receipt part works by text search instead of an XML parser: entities are decoded first, then
 * plain tags are read from the receipt and elements with possible prefixes or attributes from the
 * declaration.
 */
#include "efiling/binding/edeklaracje.h"

#include "declxml/declaration/namespaces.h"
#include "efiling/engine/commatext.h"
#include "efiling/send/sendcontroller.h"

#include <QRegularExpression>

namespace orv {

// The result is the window's answer, not the declaration's status. The details in out come from
// the engine's record and are filled in even when the window did not end with OK; without a window
// they stay empty.
bool TEDeklaracje::WizardExecute(const QByteArray& xml, const QString& title, Sent& out) {
    out = {};
    if (!Exists())
        return false;
    m_engine.RemoveXML({});
    const QString id = m_engine.AddXML(xml, title);
    // The window is asked to close by itself, and NoWaitForStatus adds the read-once flag.
    const bool ok = m_window->ShowWizardNew(m_engine, test, quint16(kParamAutoClose | (NoWaitForStatus ? kParamReadOnce : 0)));
    TEngineStatus s;
    m_engine.GetStatus(id, test, false, s);
    StatusOnLine = false;
    out.refIdOut = s.refIdOut;
    out.statusTxtOut = s.statusTxt;
    out.odpowiedz = s.errors;
    return ok;
}

// The status number and the error text are set on failure as well. The key then falls back to the
// one passed in, so the caller can go on asking with it, and the description and receipt are
// cleared.
bool TEDeklaracje::GetStatus(const QString& key, QString& keyOut, int& statusNum, QString& statusOpis, QString& httpResult,
                             QByteArray& upo, bool online) {
    TEngineStatus s;
    const bool ok = m_engine.GetStatus(key, test, online, s);
    statusNum = s.status;
    httpResult = s.errors;
    if (ok) {
        keyOut = s.refIdOut;
        statusOpis = s.statusTxt;
        upo = s.upo;
    } else {
        keyOut = key;
        statusOpis.clear();
        upo.clear();
    }
    return ok;
}

bool TEDeklaracje::GetStatus(const QString& key, QString& keyOut, int& statusNum, QString& statusOpis, QString& httpResult, QByteArray& upo) {
    const bool ok = GetStatus(key, keyOut, statusNum, statusOpis, httpResult, upo, StatusOnLine);
    // Set back even when the query failed, so a send makes just one short query go offline.
    StatusOnLine = true;
    return ok;
}

// ---- self-test -------------------------------------------------------------

namespace {
// A PIT-37 of a test taxpayer in the shape the program builds; its
// namespaces come from the declarations' table.
QByteArray testDeclaration() {
    const QString decl = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"%1\" xmlns:etd=\"%2\"><Naglowek><KodFormularza "
        "kodPodatku=\"PIT\" kodSystemowy=\"PIT-37 (20)\" rodzajZobowiazania=\"Z\" wersjaSchemy=\"1-0E\">PIT-37</KodFormularza>"
        "<WariantFormularza>20</WariantFormularza><CelZlozenia poz=\"P_10\">1</CelZlozenia><Rok>2014</Rok><KodUrzedu>0202</KodUrzedu>"
        "</Naglowek><Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna><etd:NIP>5260001246</etd:NIP><etd:ImiePierwsze>JAN</etd:ImiePierwsze>"
        "<etd:Nazwisko>TESTOWY</etd:Nazwisko><etd:DataUrodzenia>1970-02-01</etd:DataUrodzenia></etd:OsobaFizyczna></Podmiot1>"
        "<PozycjeSzczegolowe><P_6>1</P_6><P_37>1000.00</P_37></PozycjeSzczegolowe>"
        "<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\"><podp:NIP>5260001246</podp:NIP>"
        "<podp:ImiePierwsze>JAN</podp:ImiePierwsze><podp:Nazwisko>TESTOWY</podp:Nazwisko><podp:DataUrodzenia>1970-02-01</podp:DataUrodzenia>"
        "<podp:Kwota>0.00</podp:Kwota></podp:DaneAutoryzujace></Deklaracja>");
    return decl.arg(DeclarationNamespace(QStringLiteral("PIT37_20")), DeclarationNamespace(QStringLiteral("ETD"))).toUtf8();
}
} // namespace

bool TestEngineMode(TEngine& engine, IEngineWindow& window, TEngineMode mode, bool stripAuthorisation) {
    engine.RemoveXML({});
    QByteArray xml = testDeclaration();
    if (stripAuthorisation) {
        // The authorising block is the last thing inside the root, so cutting from its start tag
        // up to the root end tag removes the block and nothing else. The VAP name is tried only
        // when the first is not found.
        qsizetype from = xml.indexOf("<podp:DaneAutoryzujace");
        if (from < 0)
            from = xml.indexOf("<podpis:DaneAutoryzujaceVAP");
        const qsizetype to = xml.indexOf("</Deklaracja>");
        if (from >= 0 && to > from)
            xml.remove(from, to - from);
    }
    // The mode is set before the copies are added and the window is opened.
    engine.SetEngineMode(mode);
    QStringList ids;
    for (int i = 1; i <= 5; ++i)
        ids << engine.AddXML2(xml, QString(), 0, QStringLiteral("Dane testowe %1").arg(i));
    const bool ok = window.ShowWizardNew(engine, true, quint16(kParamReadOnce | kParamNoBreakButton | kParamAutoClose));
    for (const QString& id : ids) {
        TEngineStatus s;
        engine.GetStatus(id, true, false, s);
        // A copy passes with a reference number and a status from 200 to 299. The first one that
        // does not ends the test as failed, whatever the window answered.
        if (s.refIdOut.isEmpty() || s.status < 200 || s.status >= 300)
            return false;
        engine.RemoveXML(id);
    }
    return ok;
}

// ---- receipt fields --------------------------------------------------------

namespace {

// With all unset, only non-breaking spaces and the angle brackets are decoded, and escaped
// ampersands and quotes stay as they are. With all set, ampersands go first, so a doubly escaped
// bracket is also resolved to the bracket itself.
QString decodeEntities(QString s, bool all) {
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    if (all) {
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    }
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    if (all) {
        // Only references with exactly two hex digits are decoded, x41 to the letter A for
        // example. The result is built apart from the text being searched, with last marking the
        // end of the previous match.
        static const QRegularExpression hex(QStringLiteral("&#x([0-9A-Fa-f]{2});"));
        QString out;
        qsizetype last = 0;
        for (auto it = hex.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            out += s.mid(last, m.capturedStart() - last) + QChar(m.captured(1).toUShort(nullptr, 16));
            last = m.capturedEnd();
        }
        s = out + s.mid(last);
    }
    return s;
}

// Finds the first start tag of that name without attributes, in any letter case. The position
// comes from the upper-case copy and the value from the original, so its case is kept. A missing
// start or end tag gives an empty text.
QString tagValue(const QString& text, const QString& name) {
    const QString upper = text.toUpper();
    const QString open = u'<' + name.toUpper() + u'>';
    const qsizetype a = upper.indexOf(open);
    if (a < 0)
        return {};
    const qsizetype b = upper.indexOf(QStringLiteral("</") + name.toUpper() + u'>', a);
    return b < 0 ? QString() : text.mid(a + open.size(), b - a - open.size());
}

// An element of the declaration, its prefix found when not given.
QString elementText(const QString& text, QString name) {
    const QString upper = text.toUpper();
    // Three attempts: the name as given, the name without its prefix, and the name behind whatever
    // prefix the document uses. The first two leave the tag open at its end, so attributes may
    // follow.
    qsizetype at = upper.indexOf(u'<' + name.toUpper());
    if (at < 0 && name.contains(u':')) {
        name = name.mid(name.indexOf(u':') + 1);
        at = upper.indexOf(u'<' + name.toUpper());
    }
    if (at < 0) {
        // For etd:Nazwisko in a document that writes x:Nazwisko, the name is found before its
        // closing bracket, the text back to the opening bracket gives "x:", and the end tag is
        // then looked up as x:Nazwisko. A start tag with attributes is not found this way.
        const qsizetype n = upper.indexOf(name.toUpper() + u'>');
        if (n < 0)
            return {};
        const qsizetype lt = upper.lastIndexOf(u'<', n);
        if (lt < 0)
            return {};
        name = text.mid(lt + 1, n - lt - 1) + name;
        at = lt;
    }
    // The content begins after the start tag's closing bracket, which skips any attributes.
    const qsizetype gt = upper.indexOf(u'>', at);
    const qsizetype end = upper.indexOf(QStringLiteral("</") + name.toUpper() + u'>', gt);
    if (gt < 0 || end < 0)
        return {};
    return text.mid(gt + 1, end - gt - 1);
}

// Breaks each line into pieces of a characters, letting a piece grow towards b to finish a word.
// Break tags in the text count as line ends, and an empty line still gives one empty piece, so
// blank lines survive. The value a must be positive for the loop to advance.
QString wrapUPOText(const QString& text, int a, int b, const QString& sep) {
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("\n"));
    QStringList pieces;
    for (const QString& line : t.split(u'\n')) {
        qsizetype i = 0;
        do {
            qsizetype len = std::min<qsizetype>(a, line.size() - i);
            qsizetype j = i + len;
            qsizetype run = 0;
            // Counts the letters and digits that follow the planned cut, stopping at the limit b
            // or at the end of the line.
            while (j + run < line.size() && len + run < b && line.at(j + run).isLetterOrNumber())
                ++run;
            // The word is finished only if it ends below the limit, and the character after it
            // goes along. With 150 and 160, a word running 4 letters past the cut gives a piece of
            // 155; one running 10 or more is cut at 150. A word that reaches the end of the line
            // is cut too, and its rest forms the next piece.
            if (run > 0 && j + run < line.size() && !line.at(j + run).isLetterOrNumber() && len + run < b)
                len += run + 1;
            pieces << line.mid(i, len);
            i += len;
        } while (i < line.size());
    }
    return pieces.join(sep.isEmpty() ? QStringLiteral("\n") : sep);
}

} // namespace

QStringList ExtractUPOFields(const QString& xmlIn, const QString& upoIn, const QString& kodyUS, bool /*decodeName*/,
                             const QString& lineSeparator) {
    // The receipt is decoded in full, so tags that arrive escaped inside another document can be
    // found by the searches below.
    const QString upo = decodeEntities(upoIn, true);
    const QString xml = decodeEntities(xmlIn, false);
    QStringList f;
    // Lines come in the order of these calls, not of their numbers, so a reader has to go by the
    // number before the equals sign.
    auto add = [&](int n, const QString& v) { f << QString::number(n) + u'=' + v; };
    add(1, tagValue(upo, QStringLiteral("NazwaPodmiotuPrzyjmujacego")));
    add(2, tagValue(upo, QStringLiteral("NumerReferencyjny")));
    add(3, tagValue(upo, QStringLiteral("DataWplyniecia")));
    add(4, tagValue(upo, QStringLiteral("SkrotDokumentu")));
    add(5, tagValue(upo, QStringLiteral("SkrotZlozonejStruktury")));
    add(6, tagValue(upo, QStringLiteral("NazwaStrukturyLogicznej")));
    // The first party takes numbers 7 and 8, the second 9 and 10: a label and then the value. The
    // NIP is preferred, and a party with neither number adds no lines, while the other fields are
    // written even when empty.
    for (int k = 1; k <= 2; ++k) {
        const QString nip = tagValue(upo, QStringLiteral("NIP%1").arg(k));
        const QString pesel = tagValue(upo, QStringLiteral("PESEL%1").arg(k));
        if (!nip.isEmpty()) {
            add(5 + 2 * k, QStringLiteral("Numer NIP"));
            add(6 + 2 * k, nip);
        } else if (!pesel.isEmpty()) {
            add(5 + 2 * k, QStringLiteral("Numer PESEL"));
            add(6 + 2 * k, pesel);
        }
    }
    const QString code = tagValue(upo, QStringLiteral("KodUrzedu"));
    QString office = code;
    if (!code.isEmpty()) {
        const QString upperUS = kodyUS.toUpper();
        // The code is looked up in the code list's schema text, and the first documentation
        // element after it gives the office's name. The 19 is the length of that start tag. If any
        // step fails, the field keeps the bare code.
        const qsizetype at = upperUS.indexOf(QStringLiteral("VALUE=\"") + code + u'"');
        if (at >= 0) {
            const qsizetype a = upperUS.indexOf(QStringLiteral("<XSD:DOCUMENTATION>"), at);
            const qsizetype b = a < 0 ? -1 : upperUS.indexOf(QStringLiteral("</XSD:DOCUMENTATION>"), a);
            if (b > a)
                office = kodyUS.mid(a + 19, b - a - 19);
        }
    }
    add(11, office);
    add(12, tagValue(upo, QStringLiteral("StempelCzasu")));
    // The signing time is looked for under two prefixes, since the tag search does not try others
    // by itself.
    QString signing = tagValue(upo, QStringLiteral("xades:SigningTime"));
    if (signing.isEmpty())
        signing = tagValue(upo, QStringLiteral("etsi:SigningTime"));
    add(13, signing);
    add(24, tagValue(upo, QStringLiteral("KodFormularza")));
    const QString podmiot = elementText(xml, QStringLiteral("Podmiot1"));
    QString name;
    const QString fiz = elementText(podmiot, QStringLiteral("etd:OsobaFizyczna"));
    // A natural person gives first name and surname joined by a space; otherwise the full name of
    // the other kind of party is used.
    if (!fiz.isEmpty())
        name = elementText(fiz, QStringLiteral("etd:ImiePierwsze")) + u' ' + elementText(fiz, QStringLiteral("etd:Nazwisko"));
    else
        name = elementText(elementText(podmiot, QStringLiteral("etd:OsobaNiefizyczna")), QStringLiteral("etd:PelnaNazwa"));
    add(23, name);
    const QString naglowek = elementText(xml, QStringLiteral("Naglowek"));
    QString period = elementText(naglowek, QStringLiteral("Rok"));
    // The month comes first and the quarter only if there is none: year 2014 with month 3 gives
    // "2014-3", and without either the year stands alone.
    QString part = elementText(naglowek, QStringLiteral("Miesiac"));
    if (part.isEmpty())
        part = elementText(naglowek, QStringLiteral("Kwartal"));
    if (!part.isEmpty())
        period += u'-' + part;
    add(25, period);
    add(21, tagValue(upo, QStringLiteral("NazwaPodmiotuPrzyjmujacego")));
    // The content of the ns:upo element is printed if its start tag has no attributes, otherwise
    // the whole decoded receipt.
    QString whole = tagValue(upo, QStringLiteral("ns:upo"));
    if (whole.isEmpty())
        whole = upo;
    add(22, wrapUPOText(whole, 150, 160, lineSeparator));
    return f;
}

QString UPOFieldsCommaText(const QString& xml, const QString& upo, const QString& kodyUS, bool decodeName,
                           const QString& lineSeparator) {
    return JoinCommaText(ExtractUPOFields(xml, upo, kodyUS, decodeName, lineSeparator));
}

} // namespace orv
