// Random bytes as the files of the accounting-office program: the list of
// clients, and for each its employees, variants and the data picked. A
// crash, a sanitizer report or a hang is a failure.
#include "import/accounting/accountingdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The same bytes stand for every file, the client folder's too.
    QDir(dir.path()).mkpath(QStringLiteral("klient"));
    for (const char* name : {"sPodat.ini", "klient/sPra.dta", "klient/danest.dta", "klient/prac.dta"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    const std::vector<orv::TPickEntry> clients = orv::AccountingClients(dir.path());
    for (size_t i = 0; i < clients.size() && i < 8; ++i) {
        const QString client = clients[i].Key;
        const std::vector<orv::TPickEntry> employees = orv::AccountingEmployees(dir.path(), client);
        const QStringList variants = orv::AccountingVariants(dir.path(), client);
        QStringList picked = orv::PickedLines(dir.path(), client, employees.empty() ? QString() : employees[0].Key,
                                              variants.value(0));
        orv::ApplyPick(picked, picked, QStringLiteral("P"));
    }
    return 0;
}
