/*
 * Moves a window's placement and a few of its integers between memory and one section of the
 * parameter store. The option bits given at construction decide whether Load and Save deal with
 * the position, the state or both. The store is held by reference, so it must outlive this object.
 */
#include "shell/storage/formplacement.h"

#include "foundation/settings/apliparams.h"

namespace orv {

TFormPlacementStore::TFormPlacementStore(TApliParams& params, const QString& section, int options)
    : m_params(params), m_section(section), m_options(options)
{
}

TPlacement TFormPlacementStore::Load() const
{
    TPlacement p;
    if (m_options & fpPosition) {
        const QVariant l = m_params.GetValues(m_section, QStringLiteral("Left"));
        const QVariant t = m_params.GetValues(m_section, QStringLiteral("Top"));
        const QVariant w = m_params.GetValues(m_section, QStringLiteral("Width"));
        const QVariant h = m_params.GetValues(m_section, QStringLiteral("Height"));
        // Each number has its own flag, because one unreadable value must reject the whole
        // rectangle. Widths of 100 to 19999 and heights of 80 to 19999 pass; otherwise `valid`
        // stays false.
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        const QRect r(l.toInt(&ok1), t.toInt(&ok2), w.toInt(&ok3), h.toInt(&ok4));
        // A damaged or tiny stored size is not restored.
        if (ok1 && ok2 && ok3 && ok4 && r.width() >= 100 && r.height() >= 80 && r.width() < 20000 && r.height() < 20000) {
            p.geometry = r;
            p.valid = true;
        }
    }
    // Read apart from the rectangle, so `maximized` can be true while `valid` is false.
    if (m_options & fpState)
        p.maximized = m_params.GetValues(m_section, QStringLiteral("State")).toInt() == 2;
    return p;
}

void TFormPlacementStore::Save(const TPlacement& p) const
{
    if (m_options & fpPosition) {
        m_params.SetValues(m_section, QStringLiteral("Left"), p.geometry.left());
        m_params.SetValues(m_section, QStringLiteral("Top"), p.geometry.top());
        m_params.SetValues(m_section, QStringLiteral("Width"), p.geometry.width());
        m_params.SetValues(m_section, QStringLiteral("Height"), p.geometry.height());
    }
    // Load tests for exactly 2, so the two must change together.
    if (m_options & fpState)
        m_params.SetValues(m_section, QStringLiteral("State"), p.maximized ? 2 : 0);
}

int TFormPlacementStore::ReadInt(const QString& name, int def) const
{
    bool ok = false;
    const int v = m_params.GetValues(m_section, name).toInt(&ok);
    // A value that does not convert to an integer gives `def`.
    return ok ? v : def;
}

void TFormPlacementStore::WriteInt(const QString& name, int value) const
{
    m_params.SetValues(m_section, name, value);
}

} // namespace orv
