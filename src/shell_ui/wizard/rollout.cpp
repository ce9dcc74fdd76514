/*
 * Draws a section's header button with a round mark and opens or closes the body under it. The
 * body's own hidden flag is the collapsed state, so there is no second flag to keep in step. A
 * header click and outside callers both go through SetCollapsed, which tells listeners by signals.
 * Closing the other sections of a group is left to whoever listens to Expanded.
 */
#include "shell_ui/wizard/rollout.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orv {

namespace {

QIcon markIcon(bool marked)
{
    // The pixmap starts with undefined content, so it is cleared before the circle is drawn.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(marked ? QColor(0x2e, 0x7d, 0x32) : QColor(0x90, 0x9a, 0xa8), 1.2));
    p.setBrush(marked ? QColor(0x43, 0xa0, 0x47) : QColor(0xf4, 0xf6, 0xf8));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    if (marked) {
        p.setPen(QPen(Qt::white, 1.8));
        p.drawPolyline(QPolygonF({QPointF(4, 7.2), QPointF(6.2, 9.6), QPointF(10.2, 4.6)}));
    }
    return QIcon(pm);
}

} // namespace

TRollOut::TRollOut(const QString& caption, int groupIndex, QWidget* parent) : QWidget(parent), m_group(groupIndex)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_header = new QToolButton(this);
    m_header->setText(caption);
    m_header->setToolTip(QStringLiteral("Kliknij, aby otworzyć lub zamknąć"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setIcon(markIcon(false));
    m_header->setAutoRaise(false);
    m_header->setStyleSheet(QStringLiteral(
        "QToolButton { text-align: left; padding: 4px 6px; border: 1px solid #b8c4d2; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fc, stop:1 #dfe7f1); font-weight: bold;"
        " color: #1c3d66; }"
        "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e8eef6); }"));
    v->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("RollOutBody"));
    m_body->setStyleSheet(QStringLiteral("#RollOutBody { border: 1px solid #c9d3df; border-top: none;"
                                         " background: #fbfcfe; }"));
    v->addWidget(m_body);
    // Hidden directly, not through SetCollapsed: a new section starts closed without emitting a
    // signal.
    m_body->hide();
    connect(m_header, &QToolButton::clicked, this, [this] { SetCollapsed(!m_body->isHidden()); });
}

void TRollOut::SetCollapsed(bool collapsed)
{
    // isHidden() is the explicit flag, unlike isVisible(), which is also false while a parent is
    // not shown. Asking for the present state ends here, so repeated calls emit nothing.
    if (collapsed == m_body->isHidden())
        return;
    m_body->setVisible(!collapsed);
    if (!collapsed)
        emit Expanded(this);
    emit CollapsedChanged();
}

void TRollOut::SetMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    m_header->setIcon(markIcon(marked));
}

} // namespace orv
