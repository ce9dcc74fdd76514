/*
 * Turns a definition source, given as a file path or a resource name, into layout lines and loads
 * them into a document. LoadPageSource gets the raw bytes from disk or through EmbeddedDefinition,
 * has DetectPageSource classify them and passes the resulting lines to LoadProject. Detection and
 * layout extraction each open their own reader over the same bytes and step through the blocks
 * with loadNext. Exceptions while reading a container end there as an unknown kind or an empty
 * list; those from LoadProject become a message and a cleared document.
 */
#include "pageview/definitionsource.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"
#include "formmodel/document/formuldata.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// 64 MiB, compared with the file size before readAll so that an oversized file is not pulled into
// memory.
constexpr qint64 kMaxSourceFile = 64 * 1024 * 1024;

QByteArray afterBom(const QByteArray& bytes) {
    int bom = 0;
    detectBom(bytes, &bom);
    return bytes.mid(bom);
}

// The next block; a damaged one leaves data empty. False when the reader
// stands where it stood: nothing after that point can be read.
bool loadNext(TF3IFile& f, QByteArray& data, QByteArray& id) {
    // The callers loop until Eof, so a block that fails without moving the reader would otherwise
    // be tried forever.
    const qint64 before = f.Position();
    if (f.LoadBlock(data, id))
        return true;
    data.clear();
    return f.Position() != before;
}

} // namespace

TPageSourceKind DetectPageSource(const QByteArray& bytes) {
    // 64 bytes hold a byte order mark and the ".DIG_" opening, so there is no need to copy the
    // whole content for this test.
    const QByteArray head = afterBom(bytes.left(64));
    if (head.startsWith(".DIG_"))
        return TPageSourceKind::DigText;
    if (head.isEmpty())
        return TPageSourceKind::Unknown;
    // A container opens with its information block; a data file of a set
    // is a container too, told apart by its "[FileInfo]" text block.
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    try {
        TF3IFile f(&buf, false);
        if (f.BlockCount() <= 0)
            return TPageSourceKind::Unknown;
        f.First();
        while (!f.Eof()) {
            QByteArray data, id;
            if (!loadNext(f, data, id))
                break;
            // The first block that matches either test decides the kind; later blocks are not
            // looked at.
            if (data.startsWith(".DIG_"))
                return TPageSourceKind::Container;
            if (data.contains("[FileInfo]"))
                return TPageSourceKind::DataFile;
        }
    } catch (const std::exception&) {
    }
    return TPageSourceKind::Unknown;
}

QStringList ContainerLayoutText(const QByteArray& bytes) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    try {
        TF3IFile f(&buf, false);
        f.First();
        while (!f.Eof()) {
            QByteArray data, id;
            if (!loadNext(f, data, id))
                break;
            // Empty data includes the damaged blocks that loadNext stepped over. Only the first
            // ".DIG_" block is used.
            if (data.isEmpty() || !data.startsWith(".DIG_"))
                continue;
            // the header line is plain text; the layout after it carries its own mark
            const qsizetype nl = data.indexOf('\n');
            QStringList lines;
            // For a block opening with ".DIG_1\r\n" the newline is at 7: the header is the first 7
            // bytes, trimmed of "\r", and decoding starts at byte 8. A block without a newline is
            // all header.
            lines.append(QString::fromLatin1(data.left(nl < 0 ? data.size() : nl)).trimmed());
            if (nl >= 0)
                lines += SplitTextLines(decodeText(data.mid(nl + 1)));
            return lines;
        }
    } catch (const std::exception&) {
    }
    return {};
}

QByteArray EmbeddedDefinition(const QString& name) {
    // A name starting with ":" is already a full resource path and is opened as it stands, without
    // the search below.
    if (name.startsWith(u':')) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) && f.size() <= kMaxSourceFile ? f.readAll() : QByteArray();
    }
    // resource names compare without regard to case; "." and "_" alike
    const auto key = [](QString s) { return s.replace(u'.', u'_').toUpper(); };
    const QString wanted = key(name);
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi(path);
        const QString k = key(fi.fileName());
        // "PIT37_20.AFDef" becomes "PIT37_20_AFDEF" and matches directly; a bare "PIT37_20"
        // matches through the added suffix. A match that cannot be opened or is too large does not
        // end the search.
        if (k == wanted || k == wanted + QLatin1String("_AFDEF")) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxSourceFile)
                return f.readAll();
        }
    }
    return {};
}

bool LoadPageSource(TFormulData& data, const QString& source, QString* error) {
    // Each failure goes through here, so the document is emptied even when the error comes before
    // any loading.
    const auto fail = [&](const QString& msg) {
        data.Clear();
        if (error)
            *error = msg;
        return false;
    };
    QByteArray bytes;
    QFile file(source);
    // A file on disk wins over an embedded definition of the same name.
    if (!source.startsWith(u':') && file.exists()) {
        if (file.size() > kMaxSourceFile)
            return fail(QStringLiteral("Plik \"%1\" jest zbyt duży.").arg(source));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(source));
        bytes = file.readAll();
    } else {
        bytes = EmbeddedDefinition(source);
        if (bytes.isEmpty())
            return fail(QStringLiteral("Nie znaleziono definicji dokumentu \"%1\".").arg(source));
    }
    QStringList lines;
    switch (DetectPageSource(bytes)) {
    case TPageSourceKind::DigText: lines = SplitTextLines(decodeText(bytes)); break;
    case TPageSourceKind::Container: lines = ContainerLayoutText(bytes); break;
    case TPageSourceKind::DataFile:
        // Data files of a set are read by the document window: hook them in here.
        return fail(QStringLiteral("Odczyt pliku danych \"%1\" nie jest jeszcze dostępny.").arg(source));
    case TPageSourceKind::Unknown:
        return fail(QStringLiteral("Plik \"%1\" nie jest definicją dokumentu.").arg(source));
    }
    // LoadProject may throw with the document partly filled; fail clears what it left.
    try {
        data.LoadProject(lines, fft_DIG, 1);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("Błąd w definicji dokumentu: %1").arg(QString::fromUtf8(e.what())));
    }
    return true;
}

} // namespace orv
