// Build-time generator: turns a form layout source into the form's
// definition container, and optionally its print definition (AFI2).
// Usage: formgen <source.form> <output file> [<print definition file>]
#include "formlayout/definition.h"
#include "formlayout/printdefinition.h"
#include "foundation/errors/errors.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

// The exit code tells the caller what happened: 2 for a wrong number of arguments, 1 for an
// orv::Exception, whose message goes to stderr, and 0 once the requested files are written.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "użycie: formgen <plik.form> <plik wynikowy> [<definicja wydruku>]\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    try {
        QFile f(in);
        if (!f.open(QIODevice::ReadOnly))
            throw orv::Exception(QStringLiteral("nie można otworzyć %1").arg(in));
        // The size is tested before readAll, so an oversized source is refused without being
        // loaded; exactly 4 MiB still passes.
        constexpr qint64 kMaxSource = 4 * 1024 * 1024;
        if (f.size() > kMaxSource)
            throw orv::Exception(QStringLiteral("%1 jest zbyt duży").arg(in));
        const orv::layout::FormSource src = orv::layout::ParseFormSource(QString::fromUtf8(f.readAll()), in);
        const QByteArray bytes = orv::layout::BuildDefinition(src);
        // QSaveFile replaces the target only on commit, so a failed or short write leaves an
        // earlier output file as it was.
        auto save = [](const QString& name, const QByteArray& data) {
            QSaveFile o(name);
            if (!o.open(QIODevice::WriteOnly) || o.write(data) != data.size() || !o.commit())
                throw orv::Exception(QStringLiteral("nie można zapisać %1").arg(name));
        };
        save(out, bytes);
        // The container is already committed at this point; a failure here returns 1 but leaves
        // the new container on disk.
        if (argc == 4)
            save(QString::fromLocal8Bit(argv[3]), orv::layout::BuildPrintDefinition(src));
    } catch (const orv::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
