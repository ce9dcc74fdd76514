/*
 * Keeps one program-wide set of identifier rules, which starts out with the built-in checksum and
 * shape checks defined here. SetIdentifierRules replaces the whole set and IdentifierRules hands
 * out a copy, both under one mutex, so callers run the functions of their copy with the lock
 * already released.
 */
#include "formmodel/calcidentifiers.h"

#include <mutex>

namespace orv {

namespace {

QString digitsOf(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

bool isNIP(const QString& text) {
    QString t = text.trimmed();
    t.remove(u'-');
    if (t.size() != 10 || !allDigits(t))
        return false;
    static constexpr int w[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += w[i] * (t[i].unicode() - u'0');
    // The remainder can be 10, which no single digit equals: 123456789 gives the sum 230 and 230 %
    // 11 = 10, so no tenth digit makes it valid.
    return sum % 11 == t[9].unicode() - u'0';
}

bool isPESEL(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 11 || !allDigits(t))
        return false;
    static constexpr int w[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += w[i] * (t[i].unicode() - u'0');
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == t[10].unicode() - u'0';
}

QDate peselBirthDate(const QString& text) {
    if (!isPESEL(text))
        return QDate();
    const QString t = text.trimmed();
    const int yy = t.left(2).toInt(), mm = t.mid(2, 2).toInt(), dd = t.mid(4, 2).toInt();
    // The month carries the century in steps of 20: month 25 gives index 1, so May of 2000 + yy.
    static constexpr int century[] = {1900, 2000, 2100, 2200, 1800};
    const int c = mm / 20;
    return c < 5 ? QDate(century[c] + yy, mm % 20, dd) : QDate();
}

// Ten digits with dashes only in the places of 3-3-2-2 or 3-2-2-3.
bool nipShape(const QString& t) {
    if (allDigits(t))
        return t.size() == 10;
    if (t.size() != 13)
        return false;
    for (const char* pattern : {"ddd-ddd-dd-dd", "ddd-dd-dd-ddd"}) {
        bool ok = true;
        for (int i = 0; i < 13 && ok; ++i)
            ok = pattern[i] == '-' ? t[i] == u'-' : (t[i] >= u'0' && t[i] <= u'9');
        if (ok)
            return true;
    }
    return false;
}

int recognizeKind(const QString& text) {
    // Only the shape counts here; eleven digits give 3 even when the checksum fails.
    const QString t = text.trimmed();
    if (t.size() == 11 && allDigits(t))
        return 3;
    return nipShape(t) ? 2 : 1;
}

QString formatujTekst(const QString& text, int kind, int& status) {
    status = 0;
    // Kind 5 keeps letters: "AB 12-3" becomes "AB123", while other kinds give "123".
    if (kind == 5) {
        QString t = text;
        t.remove(u' ');
        t.remove(u'-');
        return t;
    }
    return digitsOf(text);
}

std::mutex g_lock;
TIdentifierRules& rules() {
    static TIdentifierRules r{isNIP, isPESEL, recognizeKind, peselBirthDate, formatujTekst};
    return r;
}

} // namespace

void SetIdentifierRules(const TIdentifierRules& r) {
    std::lock_guard lock(g_lock);
    rules() = r;
}

TIdentifierRules IdentifierRules() {
    std::lock_guard lock(g_lock);
    return rules();
}

} // namespace orv
