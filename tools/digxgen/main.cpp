// Joins a hand-written mapping (the DIGX text without its model) with the
// model read from its schemas and writes the DIGX the program embeds.
//   digxgen <mapping.digx.xml> <schema folder> <output>
#include "declxml/declaration/declarationbuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "digxgen <mapping> <schema folder> <output>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir schemas(QString::fromLocal8Bit(argv[2]));
    const orv::TGetStreamEvent supplier = [&](const QString& url, QByteArray& data) {
        QFile f(schemas.filePath(url.section(u'/', -1)));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        data = f.readAll();
        return true;
    };
    try {
        const QByteArray digx = orv::ComposeDigx(in.readAll(), supplier);
        QSaveFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly) || out.write(digx) != digx.size() || !out.commit()) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
