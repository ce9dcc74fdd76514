/*
 * Writes dates by walking a format token by token, and reads typed ones by scanning numbers and
 * separators. formatDate and formatDateTime both end in appendFormatted, which calls itself for
 * tokens that stand for a whole configured format. tryStrToDate moves a single position through
 * the text with scanNumber and scanChar, then assigns the numbers by dateOrderOf. It stores its
 * result only after the whole text has passed, so the caller's value is untouched when it returns
 * false.
 */
#include "foundation/dates/datetext.h"

namespace orv {

namespace {

// Only ASCII is folded, since some other letters have an ASCII capital: "ſ" would become S and be
// taken for seconds instead of standing for itself.
QChar upper(QChar c) { return c.unicode() < 128 ? c.toUpper() : c; }

int countRun(QStringView f, qsizetype i, QChar letter) {
    int n = 0;
    while (i + n < f.size() && upper(f[i + n]) == letter)
        ++n;
    return n;
}

bool startsWithCi(QStringView f, qsizetype i, QStringView what) {
    return f.mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Whether an am/pm marker follows in the format, which makes hours 12-hour.
bool hasAmPmAfter(QStringView f, qsizetype i) {
    for (qsizetype j = i; j < f.size(); ++j)
        if (upper(f[j]) == u'A' &&
            (startsWithCi(f, j, u"am/pm") || startsWithCi(f, j, u"a/p") || startsWithCi(f, j, u"ampm")))
            return true;
    return false;
}

// Pads but never cuts: num(2024, 2) is "2024", which is why a short year is reduced modulo 100
// before the call.
QString num(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

void appendFormatted(QString& out, QStringView f, const QDateTime& dt, const FormatSettings& fs,
                     int depth) {
    if (depth > 2) // a short date format that names itself must not loop
        return;
    const QDate d = dt.date();
    const QTime t = dt.time();
    QChar last;
    bool use12 = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        QChar tok = upper(c);
        // An unclosed quote takes the rest of the format. Quoted text leaves last alone, so an m
        // after "h'x'" still means minutes.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = f.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Separators do not change last, so in "hh:mm dd.mm" the first mm follows H and becomes
        // minutes. last is then N and later D, which leaves the second mm as the month.
        if (tok >= u'A' && tok <= u'Z') {
            if (tok == u'M' && last == u'H')
                tok = u'N';
            last = tok;
        }
        int n = 1;
        switch (tok.unicode()) {
        case u'Y':
            n = countRun(f, i, u'Y');
            out += n <= 2 ? num(d.year() % 100, 2) : num(d.year(), 4);
            break;
        case u'M':
            n = countRun(f, i, u'M');
            if (n <= 2)
                out += num(d.month(), n);
            else
                out += n == 3 ? fs.shortMonthNames[size_t(d.month() - 1)]
                              : fs.longMonthNames[size_t(d.month() - 1)];
            break;
        case u'D':
            n = countRun(f, i, u'D');
            if (n <= 2)
                out += num(d.day(), n);
            else if (n <= 4)
                out += (n == 3 ? fs.shortDayNames : fs.longDayNames)[size_t(d.dayOfWeek() % 7)];
            else
                appendFormatted(out, n == 5 ? fs.shortDateFormat : fs.longDateFormat, dt, fs, depth + 1);
            break;
        case u'H': {
            n = countRun(f, i, u'H');
            use12 = hasAmPmAfter(f, i + n);
            int h = t.hour();
            // On the 12-hour clock 13 becomes 1, while 0 and 12 both show as 12.
            if (use12) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += num(h, n >= 2 ? 2 : 1);
            break;
        }
        case u'N':
            // Counts the letter actually written, because minutes may arrive here as m.
            n = countRun(f, i, upper(c));
            out += num(t.minute(), n >= 2 ? 2 : 1);
            break;
        case u'S':
            n = countRun(f, i, u'S');
            out += num(t.second(), n >= 2 ? 2 : 1);
            break;
        case u'Z':
            n = countRun(f, i, u'Z');
            out += num(t.msec(), n >= 2 ? 3 : 1);
            break;
        case u'T':
            n = countRun(f, i, u'T');
            appendFormatted(out, n == 1 ? fs.shortTimeFormat : fs.longTimeFormat, dt, fs, depth + 1);
            break;
        case u'C':
            appendFormatted(out, fs.shortDateFormat, dt, fs, depth + 1);
            // Midnight is left out, so a plain date passed through formatDate shows no time under
            // "c".
            if (t != QTime(0, 0)) {
                out += u' ';
                appendFormatted(out, fs.longTimeFormat, dt, fs, depth + 1);
            }
            break;
        case u'A': {
            const bool pm = t.hour() >= 12;
            // The letter case is copied from the half of the marker that applies: "am/PM" gives
            // "am" in the morning and "PM" from noon on. The "ampm" form takes the configured
            // strings instead.
            if (startsWithCi(f, i, u"am/pm")) {
                n = 5;
                out += pm ? (f[i + 3].isUpper() ? u"PM" : u"pm") : (f[i].isUpper() ? u"AM" : u"am");
            } else if (startsWithCi(f, i, u"a/p")) {
                n = 3;
                out += pm ? (f[i + 2].isUpper() ? u'P' : u'p') : (f[i].isUpper() ? u'A' : u'a');
            } else if (startsWithCi(f, i, u"ampm")) {
                n = 4;
                out += pm ? fs.timePMString : fs.timeAMString;
            } else {
                out += c;
            }
            break;
        }
        case u'/':
            out += fs.dateSeparator;
            break;
        case u':':
            out += fs.timeSeparator;
            break;
        default:
            out += c;
            break;
        }
        // n is the number of format characters the token used, so a case that handles a longer
        // token must set it or the rest would be read again.
        i += n;
    }
}

// Scanning as the platform's date reader does: blanks are skipped before
// every number and separator; a number takes digits while it is below 1000.
void skipBlanks(QStringView s, qsizetype& pos) {
    while (pos < s.size() && s[pos] == u' ')
        ++pos;
}

bool scanNumber(QStringView s, qsizetype& pos, int& number, int& len) {
    skipBlanks(s, pos);
    qsizetype i = pos;
    int n = 0;
    // The limit ends a number such as 20241 after 2024 and leaves the 1 for the next scan. Leading
    // zeros do not count towards it but do count in len, so "0024" has length 4 and is not
    // expanded as a short year.
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && n < 1000) {
        n = n * 10 + (s[i].unicode() - u'0');
        ++i;
    }
    if (i == pos)
        return false;
    len = int(i - pos);
    pos = i;
    number = n;
    return true;
}

bool scanChar(QStringView s, qsizetype& pos, QChar ch) {
    skipBlanks(s, pos);
    if (pos < s.size() && s[pos] == ch) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

DateOrder dateOrderOf(QStringView format) {
    for (QChar c : format) {
        switch (upper(c).unicode()) {
        case u'E':
        case u'Y': return DateOrder::YMD;
        case u'M': return DateOrder::MDY;
        case u'D': return DateOrder::DMY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

QString formatDateTime(QStringView format, const QDateTime& value, const FormatSettings& fs) {
    QString out;
    // An empty format is treated as "C": the short date, followed by the long time unless it is
    // midnight.
    appendFormatted(out, format.isEmpty() ? QStringView(u"C") : format, value, fs, 0);
    return out;
}

QString formatDate(QStringView format, QDate value, const FormatSettings& fs) {
    return formatDateTime(format, QDateTime(value, QTime(0, 0)), fs);
}

int expandTwoDigitYear(int year, int currentYear, int window) {
    // base is the first year of the window. For 2024 and a window of 95 it is 1929: 29 gives 1929,
    // while 28 first gives 1928, falls below base and becomes 2028. With a window of 0 the year
    // stays in the current century.
    const int base = currentYear - window;
    year += base / 100 * 100;
    if (window > 0 && year < base)
        year += 100;
    return year;
}

bool tryStrToDate(QStringView text, QDate& value, QStringView format, QChar separator,
                  const Clock& clock, int twoDigitYearWindow) {
    const DateOrder order = dateOrderOf(format);
    qsizetype pos = 0;
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!(scanNumber(text, pos, n1, l1) && scanChar(text, pos, separator) && scanNumber(text, pos, n2, l2)))
        return false;
    const int currentYear = clock.today().year();
    int y = 0, m = 0, d = 0;
    // A separator after the second number commits the text to a third, so "5.3" is read in the
    // clock's year but "5.3." is refused.
    if (scanChar(text, pos, separator)) {
        if (!scanNumber(text, pos, n3, l3))
            return false;
        int yearLen = 0;
        switch (order) {
        case DateOrder::MDY: y = n3; yearLen = l3; m = n1; d = n2; break;
        case DateOrder::DMY: y = n3; yearLen = l3; m = n2; d = n1; break;
        case DateOrder::YMD: y = n1; yearLen = l1; m = n2; d = n3; break;
        }
        // The digits typed decide, not the value.
        if (yearLen <= 2)
            y = expandTwoDigitYear(y, currentYear, twoDigitYearWindow);
    } else {
        y = currentYear;
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    }
    // One closing separator is accepted after a full date, as in "5.3.2024."; anything beyond it
    // except blanks makes the reading fail.
    scanChar(text, pos, separator);
    skipBlanks(text, pos);
    if (pos < text.size())
        return false;
    // The month is checked before daysInMonth is asked, so that QDate(y, m, 1) is a real date.
    // This is where 29 February 2023 is refused.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > QDate(y, m, 1).daysInMonth())
        return false;
    value = QDate(y, m, d);
    return true;
}

} // namespace orv
