#include "foundation/text/uniqueid.h"

#include "foundation/dates/daynumber.h"

#include <QCoreApplication>
#include <QDateTime>

#include <atomic>

namespace orv {

namespace {

std::atomic<quint32> g_uniqueIdCounter{0};
std::atomic<quint32> g_uniqueIdTextCounter{0};

QString buildId(quint32 counter, const QString& separator)
{
    // The process id stands in for the module handle: it also tells apart
    // two copies of the program started in the same instant.
    const QString now = QString::number(dayNumberFromDateTime(QDateTime::currentDateTime()), 'f', 10)
                            .replace(u'.', u',');
    return QString::number(QCoreApplication::applicationPid()) + separator + now + separator
           + QString::number(counter);
}

} // namespace

QString UniqueId()
{
    return buildId(g_uniqueIdCounter.fetch_add(1), QStringLiteral("-"));
}

QString UniqueIdText(bool withDashes)
{
    return buildId(g_uniqueIdTextCounter.fetch_add(1), withDashes ? QStringLiteral("-") : QString());
}

} // namespace orv
