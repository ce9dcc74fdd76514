/*
 * Decides when the document window asks about or runs an update check, runs the check, and turns
 * the fetched list into an HTML page. The stored parameters carry the user's choice between the
 * steps: the question is derived from them and the answer is written back into them. The check
 * shows nothing itself but returns an outcome, with a detail text when it fails. The page is built
 * last, from the list after filtering.
 */
#include "docwindow/updatecheck.h"

#include "foundation/dates/datetext.h"
#include "foundation/errors/errors.h"
#include "foundation/settings/apliparams.h"

#include <QDate>
#include <QUrl>

namespace orv {

namespace {

QString param(const TApliParams& params, const char* name)
{
    return params.GetParam(QString::fromLatin1(name)).toString();
}

// Only a web address may become the installer link: a file: or script
// address in the list must not reach the browser hand-off.
// The installer is code the user runs: it is offered only where it comes
// over TLS, as the list did.
bool isSecureWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.scheme() == QLatin1String("https");
}

} // namespace

// The text "2" in AutoUpdate turns the check on; "1", an empty text or another value gives None,
// and the query parameter is then not read. With "2" in both parameters the result is CheckNow.
TUpdateQuestion UpdateQuestionFor(const TApliParams& params)
{
    if (param(params, kAutoUpdateParam) != QLatin1String("2"))
        return TUpdateQuestion::None;
    return param(params, kAutoUpdateQueryParam) == QLatin1String("2") ? TUpdateQuestion::CheckNow
                                                                       : TUpdateQuestion::Ask;
}

bool AnswerUpdateQuestion(TApliParams& params, bool accepted, bool remember)
{
    // Accepting without "remember" stores nothing, so the question comes back. Declining with
    // "remember" stores both values, and UpdateQuestionFor still gives None because it reads
    // AutoUpdate first.
    if (!accepted)
        params.SetParam(QString::fromLatin1(kAutoUpdateParam), QStringLiteral("1"));
    if (remember)
        params.SetParam(QString::fromLatin1(kAutoUpdateQueryParam), QStringLiteral("2"));
    return accepted;
}

bool CheckAfterSettingsApplied(bool wasAutoUpdate, const TApliParams& params)
{
    // The caller has to take wasAutoUpdate before the dialog's values are stored, as params must
    // already hold the new ones here.
    return !wasAutoUpdate && param(params, kAutoUpdateParam) == QLatin1String("2");
}

QString UpdateFetchFailedText()
{
    return QStringLiteral("Wystąpił błąd połączenia z serwerem danych.\nProgram nie mógł pobrać informacji o "
                          "dostępności aktualizacji. Należy sprawdzić ustawienia połaczenia internetowego i zapory "
                          "internetowej (\"firewall\").");
}

QString UpdateDataDamagedText()
{
    return QStringLiteral("Wystąpił błąd w pobranych danych o dostępności aktualizcji programu.\nProgram nie potrafi "
                          "określić przyczyny błędu. Prosimy o zawiadomienie pomocy technicznej");
}

QString UpdateWaitingText() { return QStringLiteral("Trwa sprawdzanie dostępności\n\naktualizacji programu"); }

QString BuildUpdateNewsPage(const TListVersions& versions, const QString& dateFormat)
{
    const FormatSettings& fs = polishFormatSettings();
    QString html = QStringLiteral("<html><head><title>Co nowego?</title>"
                                  "<link rel=\"stylesheet\" type=\"text/css\" href=\"UpgradeHistory.css\"></head>"
                                  "<body><small><h3>Co nowego w programie?</h3>");
    if (versions.Count() > 0) {
        const QString address = versions.GetItems(0).url;
        html += QStringLiteral("<p></p>");
        // An address that fails the test leaves out just the link; the versions are still listed.
        if (isSecureWebAddress(address))
            html += QStringLiteral("<a href=\"") + address.toHtmlEscaped() +
                    QStringLiteral("\">Instalator aktualizacji do pobrania &gt;&gt;</a>");
        html += QStringLiteral("<p></p>");
    }
    html += QStringLiteral("<ul>");
    for (int i = 0; i < versions.Count(); ++i) {
        const TRecordVersion r = versions.GetItems(i);
        QDate date = QDate::fromString(r.data, QStringLiteral("yyyy-MM-dd"));
        // A text that is no calendar day, such as one with month 13, is shown as 30 December 1899,
        // so that formatDate gets a valid date.
        if (!date.isValid())
            date = QDate(1899, 12, 30);
        html += QStringLiteral("<li>") + (i == 0 ? QStringLiteral("<b>Najnowsza wersja</b> ") : QStringLiteral("wersja ")) +
                r.wersja.toHtmlEscaped() + QStringLiteral(" z dnia ") + formatDate(dateFormat.isEmpty() ? fs.shortDateFormat : dateFormat, date, fs).toHtmlEscaped() +
                QStringLiteral(": <ul>");
        if (!r.opis.isEmpty())
            html += r.opis.toHtmlEscaped();
        html += QStringLiteral("</ul></li>");
    }
    html += QStringLiteral("</ul></body></html>");
    return html;
}

TUpdateCheckResult RunUpdateCheck(const QString& key, QByteArrayView settingsText, const TUpdateServiceOptions& options)
{
    // The outcome starts as NoKey, so an empty key returns without a fetch.
    TUpdateCheckResult result;
    if (key.isEmpty())
        return result;
    TListVersions versions;
    if (!FetchVersionList(key, QString(), versions, settingsText, options, &result.Detail)) {
        result.Outcome = TUpdateOutcome::FetchFailed;
        return result;
    }
    // An Exception from the filter, the list or the page becomes DataDamaged with its message.
    // Html is assigned before Outcome turns to News, so a throw while the page is built leaves
    // Html empty.
    try {
        versions.Filtruj();
        if (versions.Count() == 0) {
            result.Outcome = TUpdateOutcome::NothingNew;
            return result;
        }
        // The next version after the running one is the last entry.
        if (versions.GetItems(versions.Count() - 1).url.isEmpty())
            throw Exception(QStringLiteral("Brak adresu instalatora w danych aktualizacji."));
        result.Html = BuildUpdateNewsPage(versions);
        result.Outcome = TUpdateOutcome::News;
    } catch (const Exception& e) {
        result.Outcome = TUpdateOutcome::DataDamaged;
        result.Detail = e.message();
    }
    return result;
}

} // namespace orv
