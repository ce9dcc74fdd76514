/*
 * Finds a switch in a parameter list and gives its presence or its value. Both questions go
 * through one search, so they agree on the entry, and the forms without a list pass in the
 * program's own parameters.
 */
#include "foundation/text/cmdline.h"

#include "foundation/text/textutils.h"

#include <QCoreApplication>

namespace orv {

namespace {

qsizetype findParam(const QStringList& params, const QString& name)
{
    const QString forms[] = {name, u'-' + name, u'/' + name};
    for (const QString& form : forms) {
        // The form is the outer loop, so it outranks position: for "log", the list "/log=a",
        // "log=b" gives index 1. An entry with "=" wins over a bare one wherever it stands.
        for (qsizetype i = 0; i < params.size(); ++i) {
            const QString& p = params[i];
            if (p.contains(u'=') && NameOfPair(p).compare(form, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    for (const QString& form : forms) {
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (params[i].compare(form, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

} // namespace

QStringList CmdLineParams()
{
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1);
}

bool HasCmdLineParam(const QStringList& params, const QString& name)
{
    return findParam(params, name) >= 0;
}

QString GetCmdLineParamValue(const QStringList& params, const QString& name)
{
    const qsizetype i = findParam(params, name);
    return i < 0 ? QString() : ValueOfPair(params[i]);
}

bool HasCmdLineParam(const QString& name)
{
    return HasCmdLineParam(CmdLineParams(), name);
}

QString GetCmdLineParamValue(const QString& name)
{
    return GetCmdLineParamValue(CmdLineParams(), name);
}

} // namespace orv
