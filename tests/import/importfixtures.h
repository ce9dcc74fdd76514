#pragma once
// Fixtures the import tests write themselves: a previous-edition data file
// (an F3I container with one text block per document) and folders of the
// accounting-office product.
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace orv::test {

struct OldForm {
    QString symbol, alias;
    QStringList boxes;
};

// As the previous edition saved a set: the first block opens with the
// file info, every block names its definition and holds its parameters.
inline void WriteOldDataFile(const QString& fileName, const std::vector<OldForm>& forms)
{
    TF3IFile f(fileName, true);
    int n = 0;
    for (const OldForm& form : forms) {
        QStringList lines;
        if (n == 0)
            lines << QStringLiteral("[FileInfo]") << QStringLiteral("UseSymbols=PIT37_19");
        lines << QStringLiteral("[Files]") << QStringLiteral("ProjectSymbol=") + form.symbol
              << QStringLiteral("ProjectFileName=") + form.symbol + QStringLiteral(".AFDEF") << QStringLiteral("[PARAM]")
              << QStringLiteral("ID=old-%1").arg(++n);
        if (!form.alias.isEmpty())
            lines << QStringLiteral("alias=") + form.alias;
        lines << QStringLiteral("SysValues=1") << QStringLiteral("UpperCase=1") << QStringLiteral("[FormulData]")
              << form.boxes;
        f.AddBlock(lines, true, {}, false);
    }
    f.Close();
}

// Document ids made at run time, replaced by D1, D2... in order of first use.
inline QString StableIds(QString text)
{
    static const QRegularExpression id(QStringLiteral("\\d+-\\s*\\d+\\.\\d{10}-\\d+"));
    QStringList seen;
    QString out;
    qsizetype at = 0;
    for (auto it = id.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!seen.contains(m.captured()))
            seen << m.captured();
        out += text.mid(at, m.capturedStart() - at) + QStringLiteral("D%1").arg(seen.indexOf(m.captured()) + 1);
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

inline void WriteText(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile f(fileName);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
        f.commit();
    }
}

// The accounting-office product's INI files are in code page 1250.
inline void WriteProductFile(const QString& fileName, const QString& text) { WriteText(fileName, toCp1250(text)); }

} // namespace orv::test
