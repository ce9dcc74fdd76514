/*
 * Finds the bytes behind a page or picture address and tells whether they came from the program
 * itself. SetHTAFileName opens an archive and remembers its origin; Request then serves addresses
 * from the first source that applies and reports that source's origin. StoreHTMLString turns a
 * text into an in-memory page that Request can fetch by the returned name, as long as no fixed
 * text or archive is set. The free functions at the end read frame sources and base targets out of
 * a page's markup.
 */
#include "shell/html/htmlframemodel.h"

#include "foundation/containers/memoryfiles.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/resources.h"
#include "foundation/text/pathutils.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/uniqueid.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace orv {

namespace {

QByteArray readFile(const QString& name, bool* ok)
{
    QFile f(name);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

QByteArray memFile(const QString& name, bool* ok)
{
    auto buf = GetMemFile(name);
    *ok = bool(buf);
    return buf ? buf->data() : QByteArray();
}

QString withoutAnchor(const QString& address)
{
    // Cutting at "#" and then at "?" copes with either order: "a.htm?x#y" and "a.htm#y?x" both
    // become "a.htm".
    QString s = address;
    const qsizetype hash = s.indexOf(u'#');
    if (hash >= 0)
        s.truncate(hash);
    const qsizetype q = s.indexOf(u'?');
    if (q >= 0)
        s.truncate(q);
    return s;
}

} // namespace

bool IsProgramFile(const QString& fileName)
{
    const QString dir = QDir::cleanPath(QFileInfo(GetAppDir()).absoluteFilePath());
    // Cleaning resolves ".." parts, so a path that climbs out of the folder is compared by where
    // it ends up.
    const QString file = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (dir.isEmpty())
        return false;
    // The added "/" keeps a neighbour such as "/opt/app2/x" from matching the folder "/opt/app".
    return file.startsWith(dir + u'/');
}

THTMLFrameModel::THTMLFrameModel() = default;

THTMLFrameModel::~THTMLFrameModel()
{
    if (!FFileToRemove.isEmpty())
        DeleteMemFile(FFileToRemove);
}

void THTMLFrameModel::SetPath(const QString& path)
{
    FPath = path.isEmpty() ? QString() : (path.endsWith(u'/') || path.endsWith(u'\\') ? path : path + u'/');
}

bool THTMLFrameModel::SetHTAFileName(const QString& value)
{
    // The same name returns early without reading anything again; to reload a changed archive, set
    // an empty name first.
    if (value == FHTAFileName)
        return false;
    FHTAFileName = value;
    if (value.isEmpty()) {
        FHTAFile.reset();
        FHTAFromProgram = false;
        return true;
    }
    // Reusing the object keeps pointers handed out by HTAFile() valid until the name is emptied.
    if (!FHTAFile)
        FHTAFile = std::make_unique<tHTAFile>();
    FHTAFile->Clear();
    FHTAFile->SetFileName(value);
    FHTAFromProgram = false;
    // Backslashes are turned first because outside Windows QFileInfo splits a path at "/" only.
    const QString filePart = QFileInfo(QString(value).replace(u'\\', u'/')).fileName();
    const QString inHtml = QFileInfo(value).path() + QStringLiteral("/HTML/") + filePart;
    bool ok = false;
    QByteArray bytes;
    // The first source that exists is used, loose files before built-in data. A file that exists
    // but cannot be read ends the search: ok stays false and the archive stays empty.
    if (QFileInfo(value).isFile()) {
        bytes = readFile(value, &ok);
        FHTAFromProgram = IsProgramFile(value);
    } else if (QFileInfo(inHtml).isFile()) {
        bytes = readFile(inHtml, &ok);
        FHTAFromProgram = IsProgramFile(inHtml);
    } else if (bytes = memFile(filePart, &ok); ok) {
        FHTAFromProgram = true;
    } else if (LoadResourceFile(value, bytes)) {
        ok = true;
        FHTAFromProgram = true;
    }
    if (ok) {
        FHTAFile->LoadFromBytes(bytes);
        FHTAFile->SetFileName(value);
    }
    return true;
}

QByteArray THTMLFrameModel::Request(const QString& address, bool* fromProgram) const
{
    const QString name = withoutAnchor(address);
    bool own = true;
    QByteArray bytes;
    bool ok = false;
    // A fixed text answers every address. After it, an open archive is the sole source: a missing
    // entry raises there, before *fromProgram is written, rather than falling through to files or
    // resources.
    if (!FStringList.isEmpty()) {
        bytes = toCp1250(FStringList.join(QStringLiteral("\r\n")));
    } else if (FHTAFile) {
        FHTAFile->CopyToStream(bytes, name);
        own = FHTAFromProgram;
    } else if (bytes = memFile(name, &ok); ok) {
    } else if (!FPath.isEmpty() && !name.isEmpty() && QFileInfo(FPath + name).isFile()) {
        bytes = readFile(FPath + name, &ok);
        own = IsProgramFile(FPath + name);
    } else if (!LoadResourceFile(name, bytes)) {
        bytes.clear();
        own = false;
    }
    if (fromProgram)
        *fromProgram = own;
    return UnwrapF3IBlock(bytes).value_or(QByteArray());
}

QString THTMLFrameModel::HelpDocumentPage() const
{
    if (!FHTAFile)
        return {};
    // Only the last suffix is dropped: "guide.v2.hta" asks for "guide.v2.HTM" and then
    // "guide.v2.HTML".
    const QString base = QFileInfo(QString(FHTAFileName).replace(u'\\', u'/')).completeBaseName();
    for (const char* ext : {".HTM", ".HTML"}) {
        const QString page = base + QLatin1String(ext);
        if (FHTAFile->Contains(page))
            return page;
    }
    return {};
}

bool THTMLFrameModel::IsHelpDocument() const
{
    return !HelpDocumentPage().isEmpty();
}

QString THTMLFrameModel::StoreHTMLString(const QString& html)
{
    if (!FFileToRemove.isEmpty())
        DeleteMemFile(FFileToRemove);
    const QString name = UniqueId() + QStringLiteral(".htm");
    QString text = html;
    // CR LF is first reduced to LF; expanding the line feeds directly would turn it into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray bytes = toCp1250(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    AddMemFile(name, buffer);
    FFileToRemove = name;
    return name;
}

namespace {

// The value of an attribute, quoted with either quote or bare.
QString attributeOf(const QString& tag, const QString& name)
{
    const QRegularExpression attr(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                  QRegularExpression::CaseInsensitiveOption);
    const auto m = attr.match(tag);
    if (!m.hasMatch())
        return {};
    // A start of -1 marks a group that took no part in the match, so an empty quoted value still
    // counts as found.
    for (int i = 1; i <= 3; ++i)
        if (m.capturedStart(i) >= 0)
            return m.captured(i);
    return {};
}

} // namespace

QString BaseTargetOf(const QString& html)
{
    static const QRegularExpression base(QStringLiteral("<base[^>]*target\\s*=\\s*\"?([^\"\\s>]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = base.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString FrameSourceOf(const QString& html, const QString& frameName)
{
    if (!html.contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
        return {};
    // The word boundary keeps the frameset tag itself from matching as a frame.
    static const QRegularExpression frameTag(QStringLiteral("<frame\\b[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    auto it = frameTag.globalMatch(html);
    while (it.hasNext()) {
        const QString tag = it.next().captured(0);
        // An empty name asks for the first frame.
        if (frameName.isEmpty() || attributeOf(tag, QStringLiteral("name")).compare(frameName, Qt::CaseInsensitive) == 0)
            return attributeOf(tag, QStringLiteral("src"));
    }
    return {};
}

} // namespace orv
