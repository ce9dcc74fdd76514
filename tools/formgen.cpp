// Build-time generator: turns a form layout source into the form's
// definition container.  Usage: formgen <source.form> <output file>
#include "formlayout/definition.h"
#include "foundation/errors/errors.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "użycie: formgen <plik.form> <plik wynikowy>\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    try {
        QFile f(in);
        if (!f.open(QIODevice::ReadOnly))
            throw orv::Exception(QStringLiteral("nie można otworzyć %1").arg(in));
        constexpr qint64 kMaxSource = 4 * 1024 * 1024;
        if (f.size() > kMaxSource)
            throw orv::Exception(QStringLiteral("%1 jest zbyt duży").arg(in));
        const orv::layout::FormSource src = orv::layout::ParseFormSource(QString::fromUtf8(f.readAll()), in);
        const QByteArray bytes = orv::layout::BuildDefinition(src);
        QSaveFile o(out);
        if (!o.open(QIODevice::WriteOnly) || o.write(bytes) != bytes.size() || !o.commit())
            throw orv::Exception(QStringLiteral("nie można zapisać %1").arg(out));
    } catch (const orv::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
