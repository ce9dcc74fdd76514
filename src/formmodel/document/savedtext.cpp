/*
 * Turns values, item lists and time stamps into the text of a saved document and back. Writers and
 * readers come in pairs that must change together: line breaks are encoded and decoded with one
 * character, joined items are split by the same quoting rules, and stamps are read in the form
 * they are written. TSavedLines collects finished lines in a list or in one long text, while
 * TTextAppender writes into a text grown ahead of need. Font parameters come from a reader plugged
 * in by the application, shared under a lock, with fixed defaults behind it.
 */
#include "formmodel/document/savedtext.h"

#include "foundation/dates/daynumber.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace orv {

namespace {

constexpr int kSecondsPerDay = 86400;

std::mutex g_readerLock;
TDocParamReader& docParamReader() {
    static TDocParamReader reader;
    return reader;
}

} // namespace

QString EncodeLineBreaks(const QString& s) {
    // Most values hold no CR at all: one plain scan answers for them.
    if (!s.contains(u'\r') || !s.contains(QStringLiteral("\r\n")))
        return s;
    return QString(s).replace(QStringLiteral("\r\n"), QString(kSavedLineBreak));
}

QString DecodeLineBreaks(const QString& s) {
    if (!s.contains(kSavedLineBreak))
        return s;
    return QString(s).replace(kSavedLineBreak, QStringLiteral("\r\n"));
}

void TTextAppender::grow(qsizetype need) {
    // Steps of at least a few lines: most boxes need no second growth.
    constexpr qsizetype kStep = 512;
    // With 100 characters used, a need of 3 gives a size of 612 and a need of 600 gives 700. The
    // resize can move the buffer, so the write position is worked out anew from m_used. What lies
    // beyond m_used is filler until the destructor cuts it off.
    m_out.resize(m_used + std::max(need, kStep));
    m_at = m_out.data() + m_used;
}

QString JoinSavedItems(const QStringList& items) {
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // An empty item writes nothing between its commas: "a", "" and "b" give "a,,b", which
        // SplitSavedItems reads back as three items.
        if (i > 0)
            out += u',';
        AppendSavedItem(out, {}, items[i]);
    }
    return out;
}

void TSavedLines::EndLine() {
    if (m_text) {
        *m_text += u"\r\n";
        return;
    }
    m_lines->append(std::move(m_line));
    // A moved-from string has no promised content, so the next line starts from a fresh one.
    m_line = QString();
}

TSavedLines& TSavedLines::operator<<(const QString& line) {
    if (m_text) {
        *m_text += line;
        EndLine();
    } else {
        // Goes past m_line, so a line begun through Line() stays pending in list mode, while in
        // text mode the new line would be glued to it. Call EndLine before mixing the two ways.
        m_lines->append(line);
    }
    return *this;
}

void TSavedLines::Add(QStringView key, QStringView value) {
    QString& line = Line();
    line += key;
    line += value;
    EndLine();
}

void TSavedLines::Add(const QStringList& lines) {
    if (m_lines) {
        *m_lines += lines;
        return;
    }
    for (const QString& line : lines)
        *this << line;
}

// Example: the text a, "b ""c""", gives three items: a, then b "c", then an empty one for the
// comma at the very end.
QStringList SplitSavedItems(QStringView s) {
    QStringList items;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && IsSavedBlank(s[i]))
        ++i;
    while (i < n) {
        QString item;
        if (s[i] == u'"') {
            ++i;
            // Taken a run at a time between the doubled quotes: most quoted
            // items have none and are one copy.
            while (i < n) {
                const qsizetype quote = s.indexOf(u'"', i);
                const qsizetype stop = quote < 0 ? n : quote;
                if (stop > i) {
                    if (item.isEmpty() && (quote < 0 || quote + 1 >= n || s[quote + 1] != u'"'))
                        item = s.sliced(i, stop - i).toString();
                    else
                        item += s.sliced(i, stop - i);
                }
                i = stop;
                if (i >= n)
                    break;
                if (i + 1 < n && s[i + 1] == u'"') {
                    item += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            // Blanks were skipped before, so an empty run here means that a comma stands at i. The
            // comma is consumed below, which is why the loop moves on even for an empty item.
            const qsizetype start = i;
            while (i < n && !IsSavedBlank(s[i]) && s[i] != u',')
                ++i;
            item = s.sliced(start, i - start).toString();
        }
        items << item;
        while (i < n && IsSavedBlank(s[i]))
            ++i;
        if (i < n && s[i] == u',') {
            // The loop ends after a final comma, so the empty item behind it has to be added here.
            // Without a comma, blanks alone part the items: "a b" gives two.
            if (i + 1 == n)
                items << QString();
            ++i;
            while (i < n && IsSavedBlank(s[i]))
                ++i;
        }
    }
    return items;
}

QStringList SplitSavedItems(const QString& s) { return SplitSavedItems(QStringView(s)); }

QString StampText(double dayNumber) {
    const QDate date = dateFromDayNumber(dayNumber);
    if (!date.isValid())
        return QString();
    // Whole seconds, as they were read; never into the next day.
    const double fraction = std::fabs(dayNumber - std::trunc(dayNumber));
    // A fraction of 0.25 gives 21600 seconds, written 06:00:00. A fraction of 0.999999 rounds to
    // 86400, which would read 24:00:00, and the cap makes it 23:59:59.
    const long long seconds = std::min<long long>(std::llround(fraction * kSecondsPerDay), kSecondsPerDay - 1);
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(date.day(), 2, 10, QLatin1Char('0'))
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.year(), 4, 10, QLatin1Char('0'));
    if (seconds != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

bool ReadStampText(const QString& s, double& dayNumber) {
    // Anchored, so text before or after the stamp makes it fail. It takes one-digit parts and a
    // time without seconds, which StampText itself does not write.
    static const QRegularExpression stamp(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{1,2})-(\\d{1,2})-(\\d{4})(?: (\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?")));
    const QRegularExpressionMatch m = stamp.match(s);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4))
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    // The pattern checks digits only: 31-02-2024 passes it and is refused here. On any false
    // return dayNumber keeps its old value.
    if (!date.isValid() || date.year() < 1 || !time.isValid())
        return false;
    // UTC has no clock changes, so an hour that local time skips in spring is kept as read.
    dayNumber = dayNumberFromDateTime(QDateTime(date, time, Qt::UTC));
    return true;
}

void SetDocParamReader(TDocParamReader reader) {
    std::lock_guard lock(g_readerLock);
    docParamReader() = std::move(reader);
}

QVariant ReadDocParam(const QString& key) {
    // Copied under the lock and called outside it, so the reader may take its time or call
    // SetDocParamReader itself.
    TDocParamReader reader;
    {
        std::lock_guard lock(g_readerLock);
        reader = docParamReader();
    }
    QVariant v = reader ? reader(key) : QVariant();
    if (v.isValid() && !v.isNull())
        return v;
    // The font name is the one key with a text default; any other key without an answer gives 0.
    if (key.compare(u"FontNameDoc", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return 0;
}

} // namespace orv
