/*
 * Turns a declaration and its authorising "name=value" lines into the bytes to send. The values
 * are looked up and cleaned in the order of the kind's field names, a skeleton with one empty
 * element per field is built, and the values are then put into it, with empty ones taking their
 * element away. The EDEK kinds insert the finished block before the declaration's root end tag,
 * and the UBD kinds carry the declaration as Base64 inside an envelope. Names and values are
 * parallel lists, so their order and length must stay equal.
 */
#include "efiling/authforms/authforms.h"

#include "efiling/authforms/zipentry.h"
#include "efiling/soap/gatewaysettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <cmath>

namespace orv {

namespace {

using K = TSignatureType;

// PESEL has to stand before NIP, because the NIP is dropped according to the PESEL already met.
// The order is also that of the elements in the output.
const QStringList kPitFields = {QStringLiteral("podp:PESEL"), QStringLiteral("podp:NIP"), QStringLiteral("podp:ImiePierwsze"),
                                QStringLiteral("podp:Nazwisko"), QStringLiteral("podp:DataUrodzenia"), QStringLiteral("podp:Kwota")};
const QStringList kMpoFields = {QStringLiteral("podpis:NumerIdentyfikacyjny"), QStringLiteral("podpis:PodstawaObliczeniaPodatku"),
                                QStringLiteral("podpis:KwotaPodatku")};

// "podp:NIP" gives "NIP"; a name with no colon comes back whole, since the search then yields -1
// and the cut starts at 0.
QString localName(const QString& n) { return n.mid(n.indexOf(u':') + 1); }

// The first matching line wins, and the equals sign in the key keeps a name from matching a longer
// one. A missing line gives an empty value, the same as a line with nothing after the sign.
QString valueOf(const QStringList& sigData, const QString& name) {
    const QString key = name + u'=';
    for (const QString& l : sigData)
        if (l.startsWith(key))
            return l.mid(key.size());
    return {};
}

// Halves round away from zero: "1234.5" gives "1235" and "-2.5" gives "-3". Empty text, a decimal
// comma or an infinite value comes back unchanged.
QString roundedWhole(const QString& v) {
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return v;
    return QString::number(std::llround(d));
}

// Writes the values into the template: a value after its start tag, an
// empty one removes its element.
void fill(QString& tpl, const QStringList& names, const QStringList& values) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString open = u'<' + names[i] + u'>';
        const QString close = QStringLiteral("</") + names[i] + u'>';
        // The start tag must be written without attributes to be found. A name that is not in the
        // template is skipped.
        const qsizetype at = tpl.indexOf(open, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        if (!values[i].isEmpty()) {
            tpl.insert(at + open.size(), values[i]);
        } else {
            const qsizetype end = tpl.indexOf(close, at, Qt::CaseInsensitive);
            if (end >= 0)
                tpl.remove(at, end + close.size() - at);
        }
    }
}

QStringList valuesFor(K kind, const QStringList& sigData) {
    const QStringList names = AuthFieldNames(kind);
    QStringList values;
    QString pesel;
    for (const QString& n : names) {
        QString v = valueOf(sigData, n);
        const QString local = localName(n);
        // When both numbers are given only the PESEL is sent: the NIP is emptied here and its
        // element is removed later. A missing Kwota becomes "0.00" and so keeps its element,
        // whereas a missing tax base or tax amount stays empty and loses it.
        if (local == u"PESEL")
            pesel = v;
        else if (local == u"NIP" && !pesel.isEmpty())
            v.clear();
        else if (local == u"Kwota")
            v = NormaliseKwota(v);
        else if (local == u"PodstawaObliczeniaPodatku" || local == u"KwotaPodatku")
            v = roundedWhole(v);
        values << v;
    }
    return values;
}

// Root end tag of a declaration named DEKLARACJA, with the prefix as written.
QString rootEndTag(const QString& text) {
    const QString upper = text.toUpper();
    // The space or closing bracket after the name keeps longer names that begin the same way from
    // matching.
    qsizetype at = upper.indexOf(QStringLiteral("DEKLARACJA "));
    if (at < 0)
        at = upper.indexOf(QStringLiteral("DEKLARACJA>"));
    if (at < 0)
        return {};
    const qsizetype lt = text.lastIndexOf(u'<', at);
    if (lt < 0)
        return {};
    // The part between the opening bracket and the name is the prefix: a root written as
    // ns:Deklaracja gives the end tag of ns:Deklaracja. The 10 is the length of the name, taken
    // from the original text to keep its letter case.
    return QStringLiteral("</") + text.mid(lt + 1, at - lt - 1) + text.mid(at, 10) + u'>';
}

} // namespace

QString AuthBlockName(TSignatureType kind) {
    switch (kind) {
    case K::stMPO_EDEK:
    case K::stMPO_UBD: return QStringLiteral("podpis:DaneAutoryzujaceVAP");
    default: return QStringLiteral("podp:DaneAutoryzujace");
    }
}

QStringList AuthFieldNames(TSignatureType kind) {
    return (kind == K::stMPO_EDEK || kind == K::stMPO_UBD) ? kMpoFields : kPitFields;
}

QString NormaliseKwota(const QString& value) {
    QString v = value;
    // Empty input counts as zero and comes out as "0.00".
    if (v.isEmpty())
        v = QStringLiteral("0");
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d*)?$"));
    if (!number.match(v).hasMatch())
        return value;
    // Decimal text to two decimals without going through a binary number;
    // more decimals round half up.
    const bool neg = v.startsWith(u'-');
    if (neg || v.startsWith(u'+'))
        v.remove(0, 1);
    const qsizetype dot = v.indexOf(u'.');
    const QString whole = dot < 0 ? v : v.left(dot);
    QString frac = dot < 0 ? QString() : v.mid(dot + 1);
    // The third decimal alone decides the rounding, and the sign is already off, so "-1.005"
    // becomes "-1.01". For "1234.567" the kept decimals are 56 and the carry makes 123457
    // hundredths, giving "1234.57".
    const bool up = frac.size() > 2 && frac.at(2) >= u'5';
    frac = (frac + QStringLiteral("00")).left(2);
    bool ok = false;
    const qlonglong w = whole.toLongLong(&ok);
    // The bound keeps the multiplication by 100 well within 64 bits; a larger amount is returned
    // as it came.
    if (!ok || w > 1'000'000'000'000'000LL)
        return value;
    const qlonglong cents = w * 100 + frac.toLongLong() + (up ? 1 : 0);
    // The minus is written only when something is left after rounding, so "-0.001" gives "0.00". A
    // carry passes into the whole part: "0.995" is 99 + 1 hundredths, or "1.00".
    return (neg && cents ? QStringLiteral("-") : QString()) + QString::number(cents / 100) + u'.'
           + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
}

bool BuildAuthorisedForm(TSignatureType kind, const QByteArray& declaration, const QStringList& sigData,
                         const TGatewaySettings& s, QByteArray& out) {
    // Cleared first, so a false result leaves no bytes from an earlier call.
    out.clear();
    const QStringList names = AuthFieldNames(kind);
    const QStringList values = valuesFor(kind, sigData);
    const QString text = QString::fromUtf8(declaration);
    switch (kind) {
    case K::stPIT_EDEK: {
        QString block = QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"%1\">").arg(s.SignatureNamespace);
        for (const QString& n : names)
            block += u'<' + n + QStringLiteral("></") + n + u'>';
        block += QStringLiteral("</podp:DaneAutoryzujace>");
        // The block is filled before it joins the declaration, so the search for tags cannot touch
        // the declaration's own elements.
        fill(block, names, values);
        const QString end = rootEndTag(text);
        // The root end tag must match the start tag in prefix and letter case, or no place is
        // found for the block.
        const qsizetype at = end.isEmpty() ? -1 : text.indexOf(end);
        if (at < 0)
            return false;
        out = (text.left(at) + block + text.mid(at)).toUtf8();
        return true;
    }
    case K::stMPO_EDEK: {
        QString block = QStringLiteral("<podpis:DaneAutoryzujaceVAP xmlns:podpis=\"%1\">").arg(s.SignatureNamespace);
        for (const QString& n : names)
            block += u'<' + n + QStringLiteral("></") + n + u'>';
        block += QStringLiteral("</podpis:DaneAutoryzujaceVAP>");
        fill(block, names, values);
        // Here the root end tag is expected without a prefix and in exactly this letter case.
        const qsizetype at = text.indexOf(QStringLiteral("</Deklaracja>"));
        if (at < 0)
            return false;
        out = (text.left(at) + block + text.mid(at)).toUtf8();
        return true;
    }
    case K::stPITZ_UBD:
    case K::stPIT_UBD: {
        // The XML header is put in front here, so the declaration must come without one; a second
        // header would make the document malformed.
        const QByteArray prefixed = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + declaration;
        const QByteArray content = kind == K::stPITZ_UBD ? ZipOneEntry(QStringLiteral("XMLZ.XML"), prefixed) : prefixed;
        QStringList local;
        // The envelope declares its namespace as the default one, so its fields go without a
        // prefix. Their order is kept to match the values.
        for (const QString& n : names)
            local << localName(n);
        QString env = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PodpisDaneAutoryzujace xmlns=\"%1\" xmlns:etd=\"%2\""
                                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
                          .arg(s.SignatureNamespace, s.TypesNamespace);
        for (const QString& n : local)
            env += u'<' + n + QStringLiteral("></") + n + u'>';
        env += QStringLiteral("<FunkcjaSkrotu>MD5</FunkcjaSkrotu><SkrotDokumentu></SkrotDokumentu><Dokument></Dokument></PodpisDaneAutoryzujace>");
        fill(env, local, values);
        // The digest and the Base64 text are taken from the same bytes: the archive for
        // stPITZ_UBD, the prefixed XML for stPIT_UBD. The digest is upper-case hex of the bytes
        // before encoding.
        fill(env, {QStringLiteral("SkrotDokumentu"), QStringLiteral("Dokument")},
             {QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toUpper()),
              QString::fromLatin1(content.toBase64())});
        out = env.toUtf8();
        return true;
    }
    default:
        return false;
    }
}

} // namespace orv
