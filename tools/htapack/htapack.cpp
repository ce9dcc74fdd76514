// htapack OUTPUT FILE...: packs files into one HTA archive ("HTA01", the
// entries, CR LF, the directory NAME=OFFSET,LENGTH and its length in six
// digits). Text files are written as UTF-8 with the byte-order mark, which
// the reader turns into code page 1250; other files byte for byte.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: htapack OUTPUT FILE...\n");
        return 2;
    }
    QByteArray archive = "HTA01";
    QByteArray directory;
    const QStringList textSuffixes{"htm", "html", "css", "txt"};
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "htapack: cannot read %s\n", argv[i]);
            return 1;
        }
        QByteArray content = in.readAll();
        const QFileInfo info(path);
        if (textSuffixes.contains(info.suffix().toLower()) && !content.startsWith("\xEF\xBB\xBF"))
            content.prepend("\xEF\xBB\xBF");
        // Names are plain ASCII here, so code page 1250 and UTF-8 agree.
        directory += info.fileName().toUtf8() + '=' + QByteArray::number(archive.size()) + ','
                     + QByteArray::number(content.size()) + "\r\n";
        archive += content;
    }
    if (directory.size() > 999999) {
        std::fprintf(stderr, "htapack: directory too long\n");
        return 1;
    }
    archive += "\r\n";
    archive += directory;
    archive += QByteArray::number(directory.size()).rightJustified(6, '0');
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(archive) != archive.size() || !out.commit()) {
        std::fprintf(stderr, "htapack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
