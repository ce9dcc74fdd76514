// f3iblock OUTPUT FILE: writes an F3I container holding FILE as its one
// binary block (the start panel's logo beside the program is made so).
#include "foundation/f3i/f3ifile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: f3iblock OUTPUT FILE\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "f3iblock: cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray data = in.readAll();
    try {
        orv::TF3IFile out(QString::fromLocal8Bit(argv[1]), true);
        out.AddBlock(QByteArrayView(data), false, QByteArray(), true);
        out.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "f3iblock: cannot write %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
