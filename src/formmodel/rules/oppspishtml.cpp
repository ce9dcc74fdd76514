// The chooser's HTML page of the organisation list.
#include "formmodel/rules/oppspishtml.h"

#include "formmodel/rules/oppdirectory.h"

#include <QRegularExpression>

namespace orv {

QString HtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Lengths count QString's UTF-16 units. With limit 25 and the default suffix, 30 characters become
// the first 22 plus three dots, while 25 stay whole. A suffix longer than limit is still added in
// full: limit 2 gives just the three dots, so the result can exceed limit.
QString ShortenedText(const QString& s, int limit, const QString& suffix)
{
    if (s.size() <= limit)
        return s;
    return s.left(qMax(0, limit - int(suffix.size()))) + suffix;
}

namespace {

constexpr int kLinkTextLimit = 25;

// Only href is escaped here; html goes in as markup, so callers escape their own text first. Both
// values pass through one arg() call, which keeps a percent mark with a digit inside an address
// from being read as a placeholder.
QString link(const QString& href, const QString& html)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(HtmlEscaped(href), html);
}

QString choiceLink(const QString& id, const QString& html)
{
    return link(QStringLiteral("cmd://idOPP.") + id, html);
}

QString webLink(const QString& address)
{
    const QString upper = address.toUpper();
    // An address with its own scheme keeps it; "https:" is not doubled either.
    const bool hasScheme = upper.startsWith(QLatin1String("HTTP:")) || upper.startsWith(QLatin1String("HTTPS:"));
    QString text = address;
    text.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
    return link(hasScheme ? address : QStringLiteral("http://") + address,
                HtmlEscaped(ShortenedText(text, kLinkTextLimit)));
}

// The current page stands in bold without a link, and an end without a neighbour keeps its label
// as plain text. Page 1 of 3 gives a plain "Poprzednia", a bold 1, links 2 and 3, and a "Następna"
// link to page 2.
QString pageBar(int page, int pages)
{
    if (pages <= 1)
        return QString();
    QString cells;
    const QString prev = QStringLiteral("&lt;&lt;Poprzednia");
    cells += QStringLiteral("<td>%1</td>").arg(page >= 2 ? link(QStringLiteral("cmd://page?%1").arg(page - 1), prev) : prev);
    for (int n = 1; n <= pages; ++n) {
        const QString num = QString::number(n);
        cells += QStringLiteral("<td>%1</td>").arg(n == page ? QStringLiteral("<b><big>%1</big></b>").arg(num)
                                                             : link(QStringLiteral("cmd://page?") + num, num));
    }
    const QString next = QStringLiteral("Następna&gt;&gt;");
    cells += QStringLiteral("<td>%1</td>").arg(page < pages ? link(QStringLiteral("cmd://page?%1").arg(page + 1), next) : next);
    return QStringLiteral("<table align=\"center\" cellspacing=\"6\"><tr>%1</tr></table>\n").arg(cells);
}

// The parts stay separate until the end so that organisation() can still add to the last row's
// content before its cell is closed.
struct Row {
    QString open;
    QString content;
    QString close = QStringLiteral("</td></tr>\n");
};

// Builds one outer table row around a nested table of one to four rows. links decides whether the
// name and the choice can be clicked; web and mail links stay either way.
QString organisation(const TSpisOPP& spis, int index, bool links)
{
    auto f = [&](int field) { return spis.Field(index, field); };
    const QString id = f(opp_Id);
    const QString banner = f(opp_Baner);
    bool widthOk = false;
    const int bannerWidth = f(opp_BanerSzer).trimmed().toInt(&widthOk);
    // A width that is not a number counts as small. A banner of 250 goes beside the address; one
    // of 251 gets a row of its own below, across both columns.
    const bool smallBanner = !banner.isEmpty() && (!widthOk || bannerWidth < 251);
    const QString image = QStringLiteral("<img src=\"%1\">").arg(HtmlEscaped(QStringLiteral("res://") + banner));

    QString para = QStringLiteral("<p>");
    para += links ? choiceLink(id, QStringLiteral("<u>%1</u>").arg(HtmlEscaped(f(opp_Nazwa)))) + QStringLiteral("<br>")
                  : QStringLiteral("<b>%1</b><br>").arg(HtmlEscaped(f(opp_Nazwa)));
    para += HtmlEscaped(f(opp_Ulica)) + QStringLiteral("<br>") + HtmlEscaped(f(opp_KodPocztowy)) + QLatin1Char(' ')
        + HtmlEscaped(f(opp_Miasto)) + QStringLiteral("</p>");
    if (smallBanner) {
        para = QStringLiteral("<table border=\"0\" cellspacing=\"1\" cellpadding=\"10\" width=\"100%\"><tr><td>%1</td><td>%2</td></tr></table>")
                   .arg(image, para);
    }

    QString contact = QStringLiteral("<b>KRS:</b> ") + HtmlEscaped(f(opp_KRS)) + QStringLiteral("<br>");
    if (!f(opp_Telefon).isEmpty())
        contact += QStringLiteral("<b>tel.:</b> ") + HtmlEscaped(f(opp_Telefon));
    contact += QStringLiteral("<br>");
    if (!f(opp_Fax).isEmpty())
        contact += QStringLiteral("<b>fax:</b> ") + HtmlEscaped(f(opp_Fax));
    if (!f(opp_Www).isEmpty())
        contact += QStringLiteral("<br>") + webLink(f(opp_Www));
    if (!f(opp_Email).isEmpty()) {
        contact += QStringLiteral("<br>")
            + link(QStringLiteral("mailto:") + f(opp_Email), HtmlEscaped(ShortenedText(f(opp_Email), kLinkTextLimit)));
    }

    QList<Row> rows;
    rows.append({QStringLiteral("<tr><td width=\"40%\" valign=\"middle\">"),
                 para + QStringLiteral("</td><td valign=\"middle\">") + contact});
    if (!banner.isEmpty() && !smallBanner) {
        rows.append({QStringLiteral("<tr><td colspan=\"2\" align=\"center\">"),
                     QStringLiteral("<p align=\"center\">%1</p>").arg(image)});
    }
    if (!f(opp_Opis).isEmpty()) {
        static const QRegularExpression sizes(QStringLiteral("size=\"[456]\""), QRegularExpression::CaseInsensitiveOption);
        // The description goes in as markup, unescaped, so its own formatting works; only
        // double-quoted size attributes of 4, 5 or 6 are taken out.
        rows.append({QStringLiteral("<tr><td colspan=\"2\">"), spis.DajTextOPP(index).remove(sizes)});
    }
    const QString choose = QStringLiteral("<big><strong><u>Wybierz do zeznania</u></big></strong>");
    if (!f(opp_HTA).isEmpty()) {
        const QString krs = f(opp_KRS);
        // When HTAExists finds nothing for the KRS number, the link falls back to the address in
        // opp_StronaInfo. It is shown even without choice links.
        const QString target = spis.HTAExists(krs) ? QStringLiteral("cmd://OpenHTA.") + krs : f(opp_StronaInfo);
        const QString more = QStringLiteral("<big><strong><u>Więcej informacji ...</u></strong></big>");
        // The links stand inside the list items: a link around an item
        // takes the item out of its list, and its bullet with it.
        rows.append({QStringLiteral("<tr><td colspan=\"2\">"),
                     links ? QStringLiteral("<ul><li>") + link(target, more) + QStringLiteral("</li><li>") +
                                 choiceLink(id, choose) + QStringLiteral("</li></ul>")
                           : link(target, more)});
    } else if (links) {
        // Without opp_HTA there is no row for the choice link, so it joins the last row built: the
        // description, else the wide banner, else the contact cell.
        rows.last().content += QStringLiteral("<p>") + choiceLink(id, choose) + QStringLiteral("</p>");
    }

    QString html = QStringLiteral("<tr><td width=\"100%\">\n<table border=\"0\" cellspacing=\"1\" cellpadding=\"5\" width=\"100%\">\n");
    for (const Row& r : rows)
        html += r.open + r.content + r.close;
    html += QStringLiteral("</table>\n</td></tr>\n");
    return html;
}

} // namespace

// Builds the page in one of two shapes: a list with page bars above and below, or, when
// ExclusiveOPP is set or m_wylosowanyKRS is filled, one organisation without them.
QString TSpisOPP::TworzSpis(int ANumerStrony, bool BezWyboru) const
{
    const bool exclusive = m_settings.ExclusiveOPP;
    const bool single = !m_wylosowanyKRS.isEmpty();
    const bool links = !BezWyboru;
    // Rounds up, so a partly filled last page counts. An empty list gives 0 pages; first then
    // equals Count() and the loop does not run.
    const int pages = (Count() + kOPPPerPage - 1) / kOPPPerPage;
    const int page = qMax(1, ANumerStrony);

    QString html = QStringLiteral(
        "<html bgcolor=\"#FFFFFF\">\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
        "<link rel=\"stylesheet\" href=\"SPISOPP.CSS\" type=\"text/css\">\n"
        "</head>\n<body>\n<big>\n");
    if (exclusive || single) {
        html += QStringLiteral("<h1 align=\"center\">Organizacja Pożytku Publicznego</h1>\n");
    } else {
        html += BezWyboru ? QStringLiteral("<p align=\"center\"><b>Spis wybranych Organizacji Pożytku Publicznego</b></p>\n")
                          : QStringLiteral("<h1 align=\"center\">Wybrane Organizacje Pożytku Publicznego</h1>\n");
        html += pageBar(page, pages);
    }
    if (!exclusive) {
        if (links)
            html += QStringLiteral("<b>Aby wybrać OPP, kliknij na jej nazwie.</b>\n");
        else if (!single)
            html += QStringLiteral("<p align=\"center\">Spis jest także dostępny w wypełnianej deklaracji w polu na nazwę OPP.</p>\n");
    }

    html += QStringLiteral("<table align=\"center\" border=\"1\" cellspacing=\"1\" cellpadding=\"3\">\n");
    int shown = 0;
    // The page number can come from a link in the list's own texts: past
    // the last page there is nothing to show, and no overflow on the way.
    const int first = page > pages ? Count() : (page - 1) * kOPPPerPage;
    for (int i = first; i < Count() && shown < kOPPPerPage; ++i) {
        const QString krs = DajKRSOPP(i);
        // Skipped organisations do not raise shown, so from page 1 the scan can go through the
        // whole list to reach the one wanted.
        if (exclusive && krs != m_settings.RecommendedOPPKRS)
            continue;
        if (single && krs != m_wylosowanyKRS)
            continue;
        html += organisation(*this, i, links);
        ++shown;
    }
    html += QStringLiteral("</table>\n");
    if (!exclusive && !single)
        html += pageBar(page, pages);
    html += QStringLiteral("</big>\n</body>\n</html>\n");
    return html;
}

} // namespace orv
