/*
 * Keeps a document as a list of "number=value" lines and writes it out as a text block. The typed
 * setters turn their value into text and end in setValue, which alone adds, replaces or removes a
 * line; the getters go back through GetData, most of them taking quotes off on the way. Because an
 * empty text removes the line, a box that was never set and one that was cleared look the same.
 * TSetDocs owns the finished documents and writes their blocks in the order they were added.
 */
#include "import/builder/tdoc.h"

#include "foundation/dates/daynumber.h"
#include "foundation/errors/errors.h"
#include "foundation/text/formatsettings.h"

#include <QCoreApplication>

#include <atomic>

namespace orv {

namespace {

std::atomic<int> g_idCounter{0};

// Quotes inside the text are doubled, so a"b is stored as "a""b"; dequoted reverses this.
QString quoted(const QString& s) { return u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// One level of double quotes off; an unquoted value comes back unchanged.
QString dequoted(const QString& s)
{
    if (!s.startsWith(u'"'))
        return s;
    QString out;
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i] == u'"') {
            if (i + 1 < s.size() && s[i + 1] == u'"') {
                out += u'"';
                ++i;
                continue;
            }
            // A single quote closes the value and whatever follows it is dropped; without a
            // closing quote the text runs to the end.
            return out;
        }
        out += s[i];
    }
    return out;
}

} // namespace

QString NewDocumentId()
{
    // The counter keeps two ids apart even when they are made within the same clock reading.
    const int n = ++g_idCounter;
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    return QString::number(QCoreApplication::applicationPid()) + u'-' +
           floatToStrFixed(now, 18, 10, u'.').rightJustified(10) + u'-' + QString::number(n);
}

TDoc::TDoc() : m_id(NewDocumentId()) {}

qsizetype TDoc::indexOf(quint16 nrPola) const
{
    // The "=" belongs to the key: without it box 1 would also match the line of box 10.
    const QString key = QString::number(nrPola) + u'=';
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].startsWith(key))
            return i;
    return -1;
}

// A replaced value keeps its place in the list; a box that is removed and set again goes to the
// end.
void TDoc::setValue(quint16 nrPola, const QString& value)
{
    const qsizetype i = indexOf(nrPola);
    if (value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    const QString line = QString::number(nrPola) + u'=' + value;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines << line;
}

QString TDoc::GetData(quint16 nrPola) const
{
    const qsizetype i = indexOf(nrPola);
    // Cuts at the first "=", so the value itself may contain more of them.
    return i < 0 ? QString() : m_lines[i].mid(m_lines[i].indexOf(u'=') + 1);
}

void TDoc::SetData(quint16 nrPola, const QString& value) { setValue(nrPola, value); }

void TDoc::SetKwota(quint16 nrPola, Currency value)
{
    // With NZ on, a zero also removes an amount set earlier; with NZ off it is written as "0.00".
    setValue(nrPola, NZ && value.isZero() ? QString() : currToStrFixed(value, 2, u'.'));
}

Currency TDoc::GetKwota(quint16 nrPola) const
{
    Currency c;
    const QString t = GetTekst(nrPola);
    if (t.isEmpty() || !tryStrToCurr(t, c, u'.'))
        return Currency();
    return c;
}

void TDoc::SetFloat(quint16 nrPola, long double value)
{
    // Zero removes the box whatever NZ says.
    if (value == 0) {
        setValue(nrPola, QString());
        return;
    }
    const QString t = floatToStrExponent(value, 15, 4, u'.');
    // A positive number gets a blank where a negative one has its minus sign.
    setValue(nrPola, value < 0 ? t : u' ' + t);
}

long double TDoc::GetFloat(quint16 nrPola) const
{
    long double v = 0;
    return tryStrToFloat(GetTekst(nrPola), v, u'.') ? v : 0;
}

// An empty text is stored as two quotes, which is not an empty value, so unlike the other setters
// this one keeps the line.
void TDoc::SetTekst(quint16 nrPola, const QString& value) { setValue(nrPola, quoted(value)); }

QString TDoc::GetTekst(quint16 nrPola) const
{
    const QString raw = GetData(nrPola);
    return raw == QLatin1String("\"\"") ? QString() : dequoted(raw);
}

void TDoc::SetTak(quint16 nrPola, const TBits& value)
{
    QString t;
    int last = -1;
    for (int i = 0; i < 256; ++i)
        if (value.test(size_t(i)))
            last = i;
    // Written only up to the highest member set: member 1 alone gives "01", members 0 and 3 give
    // "1001", and an empty set removes the box.
    for (int i = 0; i <= last; ++i)
        t += value.test(size_t(i)) ? u'1' : u'0';
    setValue(nrPola, t);
}

TBits TDoc::GetTak(quint16 nrPola) const
{
    TBits bits;
    const QString t = GetTekst(nrPola);
    for (qsizetype i = 0; i < t.size() && i < 256; ++i) {
        if (t[i] == u'1')
            bits.set(size_t(i));
        else if (t[i] != u'0')
            break;
    }
    return bits;
}

void TDoc::SetAsDateTime(quint16 nrPola, const QDateTime& value)
{
    setValue(nrPola, floatToStrGeneral(dayNumberFromDateTime(value), 15, u'.'));
}

QDateTime TDoc::GetAsDateTime(quint16 nrPola) const
{
    long double v = 0;
    const QString raw = GetData(nrPola);
    if (!tryStrToFloat(raw, v, u'.'))
        throw Exception(QStringLiteral("\"%1\" nie jest poprawną wartością zmiennoprzecinkową").arg(raw));
    return dateTimeFromDayNumber(double(v));
}

void TDoc::AddMDID(const QString& id)
{
    if (!id.isEmpty() && !m_mdid.contains(id))
        m_mdid << id;
}

void TDoc::AddLDID(const QString& id)
{
    if (!id.isEmpty() && !m_ldid.contains(id))
        m_ldid << id;
}

void TDoc::SaveToStrings(QStringList& s)
{
    // The new id is stored, so saving the same document again writes the same one.
    if (m_id.isEmpty())
        m_id = NewDocumentId();
    s << QStringLiteral("[BEGINDATA]") << QStringLiteral("[Files]") << QStringLiteral("ProjectSymbol=") + Symbol
      << QStringLiteral("ProjectFileName=") + Symbol + QStringLiteral(".AFDEF") << QStringLiteral("[PARAM]")
      << QStringLiteral("ID=") + m_id;
    for (qsizetype i = 0; i < m_mdid.size(); ++i)
        s << QStringLiteral("MDID%1=").arg(i + 1) + m_mdid[i];
    for (qsizetype i = 0; i < m_ldid.size(); ++i)
        s << QStringLiteral("LDID%1=").arg(i + 1) + m_ldid[i];
    if (!Alias.isEmpty())
        s << QStringLiteral("ALIAS=") + Alias;
    if (SysValues)
        s << QStringLiteral("SysValues=1");
    s << QStringLiteral("[FormulData]") << m_lines << QStringLiteral("[ENDDATA]");
}

QString TDoc::Text()
{
    QStringList s;
    SaveToStrings(s);
    return s.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TDoc* TSetDocs::Add(std::unique_ptr<TDoc> doc)
{
    m_docs.push_back(std::move(doc));
    // The pointer stays good while more documents are added, since the vector moves only the
    // owning pointers; FreeDocs ends its life.
    return m_docs.back().get();
}

void TSetDocs::SaveToStrings(QStringList& s) const
{
    for (const auto& d : m_docs)
        if (d)
            d->SaveToStrings(s);
}

QString TSetDocs::Text() const
{
    QStringList s;
    SaveToStrings(s);
    QString out;
    for (const QString& line : s)
        out += line + QStringLiteral("\r\n");
    return out;
}

} // namespace orv
