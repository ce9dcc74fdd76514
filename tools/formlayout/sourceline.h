#pragma once
// Lines of a form layout source: a line split into words, quoted texts and
// key=value options, and the options of a cell. Used by the source reader.
#include "formlayout/formsource.h"
#include "foundation/errors/errors.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::layout::detail {

struct Token {
    QString key;   // empty for a bare word or a quoted text
    QString value;
    bool quoted = false;
};

class LineParser {
public:
    LineParser(const QString& fileName, int line) : m_file(fileName), m_line(line) {}

    [[noreturn]] void fail(const QString& what) const {
        throw Exception(QStringLiteral("%1:%2: %3").arg(m_file).arg(m_line).arg(what));
    }

    // Words, quoted texts ("" inside stands for one quote) and key=value
    // pairs whose value may be quoted.
    QVector<Token> split(const QString& s) const {
        QVector<Token> out;
        int i = 0;
        const int n = int(s.size());
        while (i < n) {
            if (s[i].isSpace()) {
                ++i;
                continue;
            }
            Token t;
            if (s[i] != u'"') {
                int start = i;
                while (i < n && !s[i].isSpace() && s[i] != u'=' && s[i] != u'"')
                    ++i;
                QString word = s.mid(start, i - start);
                if (i < n && s[i] == u'=') {
                    t.key = word;
                    ++i;
                    if (i < n && s[i] == u'"') {
                        t.value = quoted(s, i);
                        t.quoted = true;
                    } else {
                        start = i;
                        while (i < n && !s[i].isSpace())
                            ++i;
                        t.value = s.mid(start, i - start);
                    }
                } else if (i < n && s[i] == u'"') {
                    fail(QStringLiteral("cudzysłów w środku słowa \"%1\"").arg(word));
                } else {
                    t.value = word;
                }
            } else {
                t.value = quoted(s, i);
                t.quoted = true;
            }
            out.push_back(t);
        }
        return out;
    }

    int number(const QString& key, const QString& v, int lo, int hi) const {
        bool ok = false;
        const int x = v.toInt(&ok);
        if (!ok || x < lo || x > hi)
            fail(QStringLiteral("wartość %1=%2 nie jest liczbą od %3 do %4").arg(key, v).arg(lo).arg(hi));
        return x;
    }

private:
    QString quoted(const QString& s, int& i) const {
        QString v;
        ++i; // opening quote
        const int n = int(s.size());
        while (true) {
            if (i >= n)
                fail(QStringLiteral("brak cudzysłowu zamykającego"));
            if (s[i] == u'"') {
                if (i + 1 < n && s[i + 1] == u'"') {
                    v += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                return v;
            }
            v += s[i++];
        }
    }

    QString m_file;
    int m_line;
};

// "438..443,445" as a list of numbers.
QStringList numberList(const LineParser& p, const QString& key, const QString& text);
// "x,y,w,h" of an explicit cell rectangle.
Rect rectOption(const LineParser& p, const QString& v);
// One option of a box or label cell.
void cellOption(const LineParser& p, Cell& c, const Token& t);

} // namespace orv::layout::detail
