#pragma once
// Helpers of the document-set tests: a frame whose definition folder is a
// fresh temporary folder (so only the embedded definitions and the files a
// test writes there are found), and small definition containers.
#include "docwindow/formulwindow.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/userprompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {

struct TempFolder {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Settings restored after each test.
struct SettingsGuard {
    TFormulWindowSettings saved = FormulWindowSettings();
    explicit SettingsGuard(const QString& definitionDir)
    {
        FormulWindowSettings().DefinitionDir = definitionDir;
        FormulWindowSettings().DataFileExt = QStringLiteral(".ZEZNIK2014NG");
        FormulWindowSettings().BackupDataFileExt = QStringLiteral(".~ZEZNIK2014NG");
    }
    ~SettingsGuard() { FormulWindowSettings() = saved; }
};

inline QByteArray block(const QString& header, const QStringList& lines)
{
    QByteArray out = header.toLatin1() + "\r\n";
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// A one-page form of two boxes: 10 (text) and 20 (amount).
inline QStringList tinyLayout(const QString& symbol)
{
    return {QStringLiteral("[OPIS]"), QStringLiteral("SYMBOL=") + symbol, QStringLiteral("OPIS=Formularz ") + symbol,
            QStringLiteral("OPISK=") + symbol, QStringLiteral("[KARTKA]"), QStringLiteral("NRSTR=1"),
            QStringLiteral("P1.X=0"), QStringLiteral("P1.Y=0"), QStringLiteral("SZER=2100"), QStringLiteral("WYS=2970"),
            QStringLiteral("*"), QStringLiteral("[POLE]"), QStringLiteral("NRSTR=1"), QStringLiteral("NRP=10"),
            QStringLiteral("TYPPOLA=1"), QStringLiteral("P1.X=100"), QStringLiteral("P1.Y=100"), QStringLiteral("SZER=300"),
            QStringLiteral("WYS=40"), QStringLiteral("*"), QStringLiteral("[POLE]"), QStringLiteral("NRSTR=1"),
            QStringLiteral("NRP=20"), QStringLiteral("TYPPOLA=2"), QStringLiteral("P1.X=100"), QStringLiteral("P1.Y=200"),
            QStringLiteral("SZER=300"), QStringLiteral("WYS=40"), QStringLiteral("*")};
}

inline QString layoutHeader(const QString& symbol, const QString& version = QStringLiteral("V_1.0.0"),
                            const QString& date = QStringLiteral("2015-01-22"))
{
    return QStringLiteral(".DIG_%1#U=1#D=%2#S=%3##").arg(version, date, symbol);
}

// A container of the blocks, each compressed, as bytes.
inline QByteArray container(const QVector<QByteArray>& blocks)
{
    QBuffer none;
    TF3IFile f(&none, true);
    for (const QByteArray& b : blocks)
        f.AddBlock(QByteArrayView(b), true, {}, false);
    return f.Bytes();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool hasError(const TFormulData* d, const QString& text)
{
    for (int i = 0; i < d->Err.Count(); ++i)
        if (d->Err.ErrorText(i) == text)
            return true;
    return false;
}

// Answers every box with a fixed button and remembers the texts.
struct ScriptedPrompts : UserPrompts {
    int answer = id::No;
    QStringList texts;
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        return answer;
    }
};

struct PromptsGuard {
    ScriptedPrompts prompts;
    PromptsGuard() { setUserPrompts(&prompts); }
    ~PromptsGuard() { setUserPrompts(nullptr); }
};


} // namespace orv::test
