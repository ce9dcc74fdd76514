/*
 * Turns send records into the text of one box and back, and renders them for reports. Writing
 * nests comma text twice, fields within a record and records within the history, then stores the
 * code page 1250 bytes as hex digits; reading undoes these steps in reverse order. The authorising
 * block is removed both when a record is written and when its details are shown. A history that
 * did not decode fully is marked, and WriteHistory refuses it so that the box keeps its content.
 */
#include "efiling/history/sendhistory.h"

#include "efiling/engine/commatext.h"
#include "efiling/engine/xmldata.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"

#include <QRegularExpression>

#include <cmath>

namespace orv {

namespace {

// A record with nothing in it, as it looks after the outer split. The time is quoted because its
// leading blank makes the item need quotes. DecodeHistory skips an item only when it equals this
// text exactly.
const QString kEmptyOld = QStringLiteral("idRef=,\"czas= 0.00000000000000E+0000\",statusNo=0,statusTx=,test=0");

} // namespace

// The text has a fixed width: a sign place (blank or minus), 14 decimals and a four-digit
// exponent. 42000 gives " 4.20000000000000E+0004" and -1.5 gives "-1.50000000000000E+0000". Values
// that are not finite are written as zero.
QString HistoryTimeText(double v) {
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral(" 0.00000000000000E+0000");
    QString t = QString::number(std::fabs(v), 'e', 14).toUpper();   // 4.20000000000000E+04
    const qsizetype e = t.indexOf(u'E');
    const QString mant = t.left(e);
    const QChar sign = t.at(e + 1);
    // Qt writes at least two exponent digits, so "04" is padded to "0004".
    const QString exp = t.mid(e + 2).rightJustified(4, u'0');
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mant + u'E' + sign + exp;
}

// The field names are the keys DecodeHistory looks up, so a change here must be made there too.
QString HistoryRecordText(const THistoryRecord& r) {
    return JoinCommaText({QStringLiteral("idRef=") + r.Identyfikator, QStringLiteral("czas=") + HistoryTimeText(r.DataCzas),
                      QStringLiteral("statusNo=") + QString::number(r.StatusNo), QStringLiteral("statusTx=") + r.StatusTx,
                      r.TEST ? QStringLiteral("test=1") : QStringLiteral("test=0"), QStringLiteral("XML=") + WithoutAuthorisingData(r.XML),
                      QStringLiteral("CzyKorekta=") + QString::number(r.CzyKorekta), QStringLiteral("Uzasadnienie=") + r.Uzasadnienie,
                      QStringLiteral("UPO=") + r.UPO});
}

QString EncodeHistory(const QVector<THistoryRecord>& records) {
    QStringList texts;
    for (const THistoryRecord& r : records)
        texts << HistoryRecordText(r);
    if (texts.isEmpty())
        return {};
    // Each record contains commas, so it is quoted as a whole and its inner quotes are doubled.
    // The hex step leaves only the characters 0-9 and A-F in the box; a comma, for example,
    // becomes "2C".
    return QString::fromLatin1(toCp1250(JoinCommaText(texts)).toHex().toUpper());
}

THistory DecodeHistory(const QString& boxText) {
    THistory h;
    const QString hex = boxText.trimmed();
    QByteArray bytes;
    qsizetype i = 0;
    for (; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint b = hex.mid(i, 2).toUInt(&ok, 16);
        // The number parser would accept a sign or a blank before a single digit, as in "+5", so
        // those are ruled out separately.
        if (!ok || hex.at(i) == u'+' || hex.at(i) == u'-' || hex.at(i).isSpace())
            break;
        bytes.append(char(b));
    }
    // Left-over text means a bad pair or an odd digit: "414" yields the byte 41 and marks the
    // history as not intact. What was read so far is still decoded.
    if (i < hex.size())
        h.intact = false;
    // The text ends at the first zero byte; this does not count as damage.
    if (const qsizetype z = bytes.indexOf('\0'); z >= 0)
        bytes.truncate(z);
    for (const QString& item : SplitCommaText(fromCp1250(bytes))) {
        if (item == kEmptyOld)
            continue;
        THistoryRecord r;
        QHash<QString, QString> v;
        bool haveKorekta = false;
        for (const QString& line : SplitCommaText(item)) {
            const QString n = NameOfPair(line);
            // If a name occurs twice in a record, the later value wins.
            v.insert(n, ValueOfPair(line));
            haveKorekta = haveKorekta || n == u"CzyKorekta";
        }
        r.Identyfikator = v.value(QStringLiteral("idRef"));
        // The leading blank of the time goes before the conversion. A time that is missing or
        // unreadable becomes 0, which is shown as empty.
        r.DataCzas = v.value(QStringLiteral("czas")).trimmed().toDouble();
        r.StatusNo = v.value(QStringLiteral("statusNo")).toInt();
        r.StatusTx = v.value(QStringLiteral("statusTx"));
        r.TEST = v.value(QStringLiteral("test")) == u"1";
        r.XML = v.value(QStringLiteral("XML"));
        bool ok = false;
        r.CzyKorekta = haveKorekta ? v.value(QStringLiteral("CzyKorekta")).toInt(&ok) : -1;
        // ok is still false when the field was absent, so a missing and an unreadable value both
        // end as -1, not recorded.
        if (!ok)
            r.CzyKorekta = -1;
        r.Uzasadnienie = v.value(QStringLiteral("Uzasadnienie"));
        r.UPO = v.value(QStringLiteral("UPO"));
        h.records << r;
    }
    return h;
}

// A missing or empty box is an intact history without records, so it may be written later.
THistory LoadHistory(const TFormulData& ret) {
    TFormulField* f = ret.GetField_(kHistoryBox, QString());
    if (!f || f->ValueText().isEmpty())
        return {};
    return DecodeHistory(f->ValueText());
}

bool WriteHistory(TFormulData& ret, const THistory& history) {
    if (!history.intact)
        return false;
    TFormulField* f = ret.GetField(kHistoryBox, QString(), true, nullptr);
    TFormulField* last = ret.GetField(kLastAcceptedBox, QString(), true, nullptr);
    // Both boxes must be there before either is written.
    if (!f || !last)
        return false;
    f->NoUpperCase = true;
    const QString text = EncodeHistory(history.records);
    // Values are set only when they differ, so saving an unchanged history does not touch the
    // boxes.
    if (f->ValueText() != text)
        f->SetValue(text);
    QString accepted;
    // The last match in record order wins, and test sends are passed over. Without any match the
    // box keeps the number it had.
    for (const THistoryRecord& r : history.records)
        if (r.StatusNo == 200 && !r.TEST)
            accepted = r.Identyfikator;
    if (!accepted.isEmpty() && last->ValueText() != accepted)
        last->SetValue(accepted);
    return true;
}

QString WithoutAuthorisingData(const QString& xml) {
    QByteArray rest, block;
    // Without a block the extraction empties its outputs, so the text is returned from the input.
    if (!ExtractDaneAutoryzujace(xml.toUtf8(), rest, block))
        return xml;
    return QString::fromUtf8(rest);
}

// A single pass over the text: what has been decoded is not looked at again, so "&amp;lt;" becomes
// "&lt;" and not "<".
QString DecodeEngineText(const QString& text) {
    static const QRegularExpression ref(QStringLiteral("&(#x[0-9A-Fa-f]{1,8}|#[0-9]{1,9}|lt|gt|quot|apos|amp);"));
    QString out;
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString e = m.captured(1);
        if (e.startsWith(u'#')) {
            bool ok = false;
            // Both "&#x41;" and "&#65;" give "A". The pattern's digit limits keep the number
            // within 32 bits, and a code above 0x10FFFF stays in the text as written.
            const uint code = e.startsWith(QStringLiteral("#x")) ? e.mid(2).toUInt(&ok, 16) : e.mid(1).toUInt(&ok, 10);
            const char32_t c = char32_t(code);
            out += ok && code <= 0x10FFFF ? QString::fromUcs4(&c, 1) : m.captured(0);
        } else {
            out += e == u"lt" ? u'<' : e == u"gt" ? u'>' : e == u"quot" ? u'"' : e == u"apos" ? u'\'' : u'&';
        }
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString HistoryTimeShown(double v) {
    return v == 0 ? QString() : dateTimeFromDayNumber(v).toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

// The test wording follows the caller's flag, not the record's own TEST field.
QStringList HistorySummaryLines(const THistoryRecord& r, bool test) {
    // what the service answered is text here, never markup of the report
    QStringList out{QStringLiteral("<br>Odczytany status danych: "),
                    QStringLiteral("Data i czas wysłania danych: <b>") + HistoryTimeShown(r.DataCzas) + QStringLiteral("</b>"),
                    (test ? QStringLiteral("Identyfikator danych TESTOWYCH: <b>") : QStringLiteral("Identyfikator danych: <b>"))
                        + r.Identyfikator.toHtmlEscaped() + QStringLiteral("</b>"),
                    QStringLiteral("Numer statusu: <b>") + QString::number(r.StatusNo) + QStringLiteral("</b>"),
                    QStringLiteral("Opis statusu: <b>") + DecodeEngineText(r.StatusTx).toHtmlEscaped() + QStringLiteral("</b><br>")};
    return out;
}

QString HistoryDetailsHtml(const THistoryRecord& r) {
    // The order matters: angle brackets are replaced before the <br> tags are put in, or those
    // would be turned into text too. "\r\n" goes before a lone "\n", so no carriage return is left
    // behind.
    auto shown = [](QString s) {
        s.replace(u' ', QStringLiteral("&nbsp;"));
        s.replace(u'<', QStringLiteral("&lt;"));
        s.replace(u'>', QStringLiteral("&gt;"));
        s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        s.replace(u'\n', QStringLiteral("<br>"));
        return s;
    };
    QString h = QStringLiteral("<h2>Informacje o wysłanym zeznaniu:</h2><ul>");
    if (r.TEST)
        h += QStringLiteral("<li><b>Tryb: </b>TESTOWY</li>");
    h += QStringLiteral("<li><b>Data utworzenia: </b>") + HistoryTimeShown(r.DataCzas) + QStringLiteral("</li>");
    // A '?' at the start marks a temporary identifier, so no reference number has been given yet.
    h += r.Identyfikator.startsWith(u'?') ? QStringLiteral("<li><b>Identyfikator: </b>BRAK - Oczekuje na wysłanie</li>")
                                           : QStringLiteral("<li><b>Identyfikator: </b>") + r.Identyfikator.toHtmlEscaped() + QStringLiteral("</li>");
    h += QStringLiteral("<li><b>Status: </b>") + QString::number(r.StatusNo) + QStringLiteral("</li>");
    h += QStringLiteral("<li><b>Opis statusu: </b>") + DecodeEngineText(r.StatusTx).toHtmlEscaped() + QStringLiteral("</li>");
    // The explanation is shown only for a correction; a recorded 0 adds no line at all.
    if (r.CzyKorekta == 1)
        h += QStringLiteral("<li><b>Korekta zeznania: </b>TAK</li><li><b>Wyjaśnienie korekty: </b>") + shown(r.Uzasadnienie)
             + QStringLiteral("</li>");
    else if (r.CzyKorekta == -1)
        h += QStringLiteral("<li><b>Korekta zeznania: </b>Cel złożenia nie został zapamiętany w starszej wersji programu.</li>");
    // Records read from the box are taken as stored, so the block is removed here again before
    // display.
    const QString xml = WithoutAuthorisingData(r.XML);
    h += xml.isEmpty() ? QStringLiteral("<li><b>Wysłane dane: </b>Nie zapamiętane w starszej wersji programu.</li>")
                       : QStringLiteral("<li><b>Wysłane dane: </b></li><br><p>") + shown(xml) + QStringLiteral("</p>");
    if (!r.UPO.isEmpty())
        h += QStringLiteral("<li><b>Odebrane dane: </b></li><br><p>") + shown(DecodeEngineText(r.UPO)) + QStringLiteral("</p>");
    return h + QStringLiteral("</ul><h2>KONIEC</h2>");
}

} // namespace orv
