#include "foundation/freelist.h"

#include <QCoreApplication>
#include <QTextStream>

#include <clocale>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt takes the user's locale for the C library; number texts of the
    // program never depend on it, so keep the C library's numbers neutral.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("zeznik2014"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZNIK_VERSION));
    QTextStream(stdout) << QStringLiteral("zeznik2014 ") << QCoreApplication::applicationVersion() << Qt::endl;
    orv::ReleaseFreeList();
    return 0;
}
