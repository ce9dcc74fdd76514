/*
 * Finds the bytes of form and print definitions by project symbol. Each lookup first checks the
 * symbol, then reads a file from the program folder or an entry under the resource root through
 * one size-limited reader. Failure of any kind gives an empty array, so callers cannot tell a
 * missing definition from an unreadable one.
 */
#include "resources/formdefinition.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orv {

namespace {
const QString kResourceDir = QStringLiteral(":/forms");
const QString kResourceSuffix = QStringLiteral("_AFDEF");
constexpr qint64 kMaxDefinition = 64 * 1024 * 1024;

QByteArray readLimited(const QString& path) {
    QFile f(path);
    // The size is checked before reading, so an oversized file is never loaded; exactly 64 MiB
    // still passes.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxDefinition)
        return {};
    return f.readAll();
}
} // namespace

bool IsProjectSymbolName(const QString& symbol) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    return re.match(symbol).hasMatch();
}

QByteArray EmbeddedFormDefinition(const QString& projectSymbol) {
    if (!IsProjectSymbolName(projectSymbol))
        return {};
    const QString wanted = projectSymbol + kResourceSuffix;
    // Qt resource paths are case-sensitive, so the entries are listed and compared, and the entry
    // is opened under its listed name.
    for (const QString& name : QDir(kResourceDir).entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return readLimited(kResourceDir + u'/' + name);
    return {};
}

QByteArray EmbeddedPrintDefinition(const QString& projectSymbol) {
    if (!IsProjectSymbolName(projectSymbol))
        return {};
    const QString wanted = projectSymbol + QStringLiteral("_AFI2");
    for (const QString& name : QDir(kResourceDir).entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return readLimited(kResourceDir + u'/' + name);
    return {};
}

QByteArray LoadFormDefinition(const QString& projectSymbol, const QString& programDir) {
    if (!IsProjectSymbolName(projectSymbol))
        return {};
    if (!programDir.isEmpty()) {
        const QString file = QDir(programDir).filePath(projectSymbol + QStringLiteral(".AFDef"));
        // An existing file settles the matter: if it cannot be read, the result is empty and the
        // embedded definition is not tried.
        if (QFile::exists(file))
            return readLimited(file);
    }
    return EmbeddedFormDefinition(projectSymbol);
}

QStringList EmbeddedFormSymbols() {
    QStringList out;
    for (const QString& name : QDir(kResourceDir).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(kResourceSuffix, Qt::CaseInsensitive))
            out << name.left(name.size() - kResourceSuffix.size());
    return out;
}

} // namespace orv
