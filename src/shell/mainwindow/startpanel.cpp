/*
 * Turns plain text (settings, lines of small text files, link addresses) into values the start
 * panel can act on. The Apply functions add to a settings object owned by the caller and leave
 * fields alone when the text says nothing about them. The list page and the link classifier belong
 * together: links written into the page come back to the classifier when they are followed.
 */
#include "shell/mainwindow/startpanel.h"

#include "foundation/money/currency.h"
#include "foundation/settings/apliparams.h"

#include <QUrl>

#include <cmath>

namespace orv {

TProgramWebPages LoadProgramWebPages(const TApliParams& params)
{
    // A setting that is missing, empty or only blanks gives the fallback.
    auto value = [&params](const QString& key, const char* fallback) {
        const QString v = params.GetParam(key).toString().trimmed();
        return v.isEmpty() ? QString::fromUtf8(fallback) : v;
    };
    TProgramWebPages w;
    w.HomePage = value(QStringLiteral("WebHomePage"), "https://example.org/");
    w.Forum = value(QStringLiteral("WebForum"), "https://example.org/forum/");
    w.Update = value(QStringLiteral("WebUpdate"), "https://example.org/aktualizacja/");
    w.UpdateHistory = value(QStringLiteral("WebUpdateHistory"), "https://example.org/historia/");
    w.Download = value(QStringLiteral("WebDownload"), "https://example.org/pobierz/");
    for (int i = 1; i <= 5; ++i) {
        // Kept in a local variable because value takes only a pointer to its bytes; i = 3 pairs
        // "WebBanner3" with the fallback numbered 3.
        const QByteArray fallback = "https://example.org/programy/" + QByteArray::number(i) + '/';
        w.Banners << value(QStringLiteral("WebBanner%1").arg(i), fallback.constData());
    }
    return w;
}

QString WithVersionQuery(const QString& address, const QString& fileVersion)
{
    // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing; version "1 2" gives
    // "?v=1%202". The address must not carry a query of its own.
    return address + QStringLiteral("?v=") + QString::fromLatin1(QUrl::toPercentEncoding(fileVersion));
}

void ApplyKRSLines(const QStringList& lines, TOPPSettings& settings)
{
    if (lines.isEmpty())
        return;
    settings.RecommendedOPPKRS = lines[0].trimmed();
    // value() answers an empty string past the end, so a list of one line passes through the tests
    // below without an index check.
    const QString second = lines.value(1).trimmed();
    if (second == QStringLiteral("wyłączność"))
        settings.ExclusiveOPP = true;
    else if (second == QLatin1String("bezLosowaniaOPP"))
        settings.NoOPPDraw = true;
    if (lines.value(2).trimmed() == QStringLiteral("blokadaPólOPP"))
        settings.LockOPPBoxes = true;
    if (lines.size() > 3) {
        const QString fourth = lines[3].trimmed();
        const qsizetype eq = fourth.indexOf(u'=');
        if (eq > 0 && fourth.left(eq).trimmed() == QLatin1String("dolnyLimitOPP")) {
            bool ok = false;
            const double zl = fourth.mid(eq + 1).trimmed().toDouble(&ok);
            // A value that is no amount leaves the limit unset.
            if (ok && std::isfinite(zl) && std::fabs(zl) < 1e12) {
                // The raw value counts ten-thousandths: "12.5" becomes 125000. Rounding absorbs
                // the binary error of the double, and the 1e12 bound keeps the product below 1e16,
                // well inside 64 bits.
                settings.OPPLowerLimit = Currency::fromRaw(std::llround(zl * 10000.0));
                settings.OPPLowerLimitSet = true;
            }
        }
    }
}

void ApplyINFOExLines(const QStringList& lines, TOPPSettings& settings)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("CelSzczegolowy")) {
            // The value is not trimmed, and a later line with the same name replaces an earlier
            // one.
            QString v = line.mid(eq + 1);
            v.replace(QChar(0x02D9), u'\n');
            settings.OPPPurposeNote = v;
        }
    }
}

void ApplyAddedOPPLines(const QStringList& lines, TOPPSettings& settings)
{
    for (const QString& line : lines) {
        const QString krs = line.trimmed();
        if (!krs.isEmpty() && !settings.AddedOPPKRSList.contains(krs))
            settings.AddedOPPKRSList << krs;
    }
}

TStartPanelLink ClassifyStartPanelLink(const QString& url)
{
    TStartPanelLink link;
    // The prefix has 15 characters and the rest is the KRS. This must be a prefix test, while the
    // plain list command below has to match whole.
    if (url.left(15).compare(QLatin1String("cmd:spisopp.krs"), Qt::CaseInsensitive) == 0) {
        link.kind = TStartPanelLink::OPPText;
        link.krs = url.mid(15).trimmed();
    } else if (url.compare(QLatin1String("cmd:spisopp"), Qt::CaseInsensitive) == 0) {
        link.kind = TStartPanelLink::OPPList;
    } else if (url.left(14).compare(QLatin1String("cmd:tworzspis?"), Qt::CaseInsensitive) == 0) {
        link.kind = TStartPanelLink::MakeOPPList;
        // "count=5,file=a.htm" gives count 5 and file "a.htm". The text is lower-cased before the
        // split, so the file name comes out in lower case too; a count that is negative or no
        // number becomes 0.
        for (const QString& part : url.mid(14).toLower().split(u',')) {
            const qsizetype eq = part.indexOf(u'=');
            const QString name = (eq < 0 ? part : part.left(eq)).trimmed();
            const QString value = eq < 0 ? QString() : part.mid(eq + 1).trimmed();
            if (name == QLatin1String("count"))
                link.count = qMax(0, value.toInt());
            else if (name == QLatin1String("file"))
                link.file = value;
        }
    }
    return link;
}

QString MakeOPPListPage(const QString& page, const QList<QPair<QString, QString>>& organisations, int count)
{
    QString items;
    int added = 0;
    for (const auto& [krs, name] : organisations) {
        if (count > 0 && added >= count)
            break;
        // Skipped organisations do not use up the count, as only added ones are counted. The
        // comparison is with the page as passed in, before any item is put into it.
        if (krs.isEmpty() || page.contains(krs) || (!name.isEmpty() && page.contains(name)))
            continue;
        // ClassifyStartPanelLink cuts the KRS back out of this address, so the command text must
        // stay the same in both places.
        items += QStringLiteral("<li><a href=\"cmd:spisopp.krs%1\">%2</a></li>").arg(krs, name.toHtmlEscaped());
        ++added;
    }
    QString out = page;
    out.replace(QLatin1String("%spisopp%"), items);
    return out;
}

} // namespace orv
