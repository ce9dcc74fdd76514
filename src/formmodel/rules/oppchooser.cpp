/*
 * Answers the chooser's viewer and buttons: request texts become pages or resources, and clicked
 * links become actions for the caller to run. The filter and the drawn KRS live in the TSpisOPP it
 * owns, the chosen id here. HotSpot records a choice, and Chosen later looks it up in the list as
 * then filtered.
 */
#include "formmodel/rules/oppchooser.h"

#include "formmodel/rules/r2014.h"

#include "foundation/text/textcodec.h"

namespace orv {

const char kOPPChooserCaption[] = "Wybór OPP dla 1% podatku";

namespace {
// A pool that keeps giving the last KRS must not hang the button.
constexpr int kMaxDraws = 1000;

bool startsWith(const QString& s, const char* prefix)
{
    return s.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

int toIntOrZero(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}
} // namespace

TOPPChooser::TOPPChooser(std::unique_ptr<TSpisOPP> spis, std::function<QString()> drawFromPool)
    : m_spis(std::move(spis)), m_draw(std::move(drawFromPool))
{
    // RandomButton calls m_draw unchecked, and calling an empty std::function throws.
    if (!m_draw)
        m_draw = [] { return DrawOPPFromPool(); };
}

QString TOPPChooser::RandomButtonCaption() const
{
    return WylosowanyKRS().isEmpty() ? QStringLiteral("&Wybierz losowo") : QStringLiteral("Pokaż &wszystkie");
}

std::optional<QString> TOPPChooser::TextRequest(const QString& source) const
{
    // "SPISOPP?3" is page 3; a zero, negative or unreadable number becomes page 1.
    if (startsWith(source, "SPISOPP?"))
        return m_spis->TworzSpis(qMax(1, toIntOrZero(source.mid(8))), m_bezWyboru);
    const auto bytes = m_spis->Resource(QString(source).replace(QLatin1Char('.'), QLatin1Char('_')));
    if (!bytes)
        return std::nullopt;
    return fromCp1250(*bytes);
}

std::optional<QByteArray> TOPPChooser::ImageRequest(const QString& source) const
{
    if (!startsWith(source, "RES://"))
        return std::nullopt;
    return m_spis->Resource(source.mid(6));
}

TOPPLinkAction TOPPChooser::HotSpot(const QString& target)
{
    TOPPLinkAction a;
    if (startsWith(target, "cmd://")) {
        const QString cmd = target.mid(6);
        if (startsWith(cmd, "page?")) {
            const int n = toIntOrZero(cmd.mid(5));
            if (n > 0) {
                a.kind = TOPPLinkAction::ShowPage;
                a.page = n;
            }
        } else if (startsWith(cmd, "idOPP.")) {
            // Stored before the test, so a link with no positive number also drops the earlier
            // choice.
            m_idOPP = toIntOrZero(cmd.mid(6));
            if (m_idOPP > 0) {
                a.kind = TOPPLinkAction::Choose;
                a.id = m_idOPP;
            }
        } else if (startsWith(cmd, "OpenHTA.")) {
            a.kind = TOPPLinkAction::OpenHTA;
            a.value = cmd.mid(8);
        }
    } else if (startsWith(target, "http://") || startsWith(target, "https://")) {
        a.kind = TOPPLinkAction::OpenWebPage;
        a.value = target;
    } else if (startsWith(target, "mailto:")) {
        a.kind = TOPPLinkAction::SendMail;
        a.value = target.mid(7);
    }
    return a;
}

void TOPPChooser::ApplySearch(const QString& text)
{
    if (!text.isEmpty())
        SetWylosowanyKRS(QString());
    m_spis->SetFilter(text);
}

void TOPPChooser::RandomButton()
{
    if (!WylosowanyKRS().isEmpty()) {
        SetWylosowanyKRS(QString());
        return;
    }
    // Cleared before drawing so that Count() below covers the unfiltered list.
    m_spis->SetFilter(QString());
    QString krs = m_draw();
    for (int i = 0; i < kMaxDraws && krs == m_lastDrawnKRS && m_spis->Count() > 1; ++i)
        krs = m_draw();
    // Kept when the drawn KRS is cleared, so the next draw still avoids it.
    m_lastDrawnKRS = krs;
    SetWylosowanyKRS(krs);
}

bool TOPPChooser::Chosen(QString& name, QString& krs) const
{
    name.clear();
    krs.clear();
    // Ids that are not numbers read as 0 in IndexById, so 0 must not be searched for. An
    // organisation the current filter hides counts as not chosen.
    const int index = m_idOPP > 0 ? m_spis->IndexById(m_idOPP) : -1;
    if (index < 0)
        return false;
    name = m_spis->TworzNazweOPP(index);
    krs = m_spis->DajKRSOPP(index);
    return true;
}

} // namespace orv
