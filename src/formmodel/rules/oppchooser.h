#pragma once
// Everything the organisation chooser does apart from drawing itself: the
// texts and pictures its HTML viewer asks for, what a clicked link means,
// the search, the random pick and the chosen organisation. The window
// (captioned kOPPChooserCaption) only shows pages and runs the actions.
#include "formmodel/rules/oppdirectory.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orv {

extern const char kOPPChooserCaption[];

struct TOPPLinkAction {
    enum Kind { None, ShowPage, Choose, OpenHTA, OpenWebPage, SendMail };
    Kind kind = None;
    int page = 0;      // ShowPage
    int id = 0;        // Choose
    QString value;     // OpenHTA: KRS; OpenWebPage: address; SendMail: mail address
};

class TOPPChooser {
public:
    // drawFromPool gives a KRS of the weighted draw (DrawOPPFromPool by default).
    explicit TOPPChooser(std::unique_ptr<TSpisOPP> spis, std::function<QString()> drawFromPool = {});

    TSpisOPP& Spis() { return *m_spis; }
    const TSpisOPP& Spis() const { return *m_spis; }
    int IDOPP() const { return m_idOPP; }
    bool BezWyboru() const { return m_bezWyboru; }
    void SetBezWyboru(bool value) { m_bezWyboru = value; }
    const QString& WylosowanyKRS() const { return m_spis->WylosowanyKRS(); }
    void SetWylosowanyKRS(const QString& krs) { m_spis->SetWylosowanyKRS(krs); }
    // "Pokaż &wszystkie" while one drawn organisation is shown, else "&Wybierz losowo".
    QString RandomButtonCaption() const;
    // The search and the random button are hidden in an exclusive edition.
    bool ShowTopPanel() const { return !m_spis->Settings().ExclusiveOPP; }

    static QString PageSource(int page) { return QStringLiteral("SPISOPP?%1").arg(page); }
    // "SPISOPP?n" is page n; any other source names a resource ("." read as
    // "_"), given as text. Empty when there is nothing to show.
    std::optional<QString> TextRequest(const QString& source) const;
    // "RES://name" is a picture of the list's source; anything else none.
    std::optional<QByteArray> ImageRequest(const QString& source) const;
    // What a clicked link asks for; a choice link also sets IDOPP.
    TOPPLinkAction HotSpot(const QString& target);

    // The search text after the user stopped typing: a text clears the drawn
    // organisation; the list is filtered by it. The caller shows page 1.
    void ApplySearch(const QString& text);
    // The random button: shows all again, or draws an organisation other
    // than the last drawn one (when the list has more than one). The caller
    // clears the search box and shows page 1.
    void RandomButton();

    // True with the name and KRS when the chosen identifier is in the list.
    bool Chosen(QString& name, QString& krs) const;

private:
    std::unique_ptr<TSpisOPP> m_spis;
    std::function<QString()> m_draw;
    int m_idOPP = 0;
    bool m_bezWyboru = false;
    QString m_lastDrawnKRS;
};

} // namespace orv
