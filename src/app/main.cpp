#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zeznik2014"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZNIK_VERSION));
    QTextStream(stdout) << QStringLiteral("zeznik2014 ") << QCoreApplication::applicationVersion() << Qt::endl;
    return 0;
}
