#pragma once
// A section of a wizard page that opens and closes under its header; the
// sections of one group form an accordion (opening one closes the others).
#include <QToolButton>
#include <QWidget>

namespace orv {

class TRollOut : public QWidget {
    Q_OBJECT
public:
    TRollOut(const QString& caption, int groupIndex, QWidget* parent = nullptr);
    QWidget* Body() const { return m_body; }
    QToolButton* Header() const { return m_header; }
    bool Collapsed() const { return m_body->isHidden(); }
    void SetCollapsed(bool collapsed);
    int GroupIndex() const { return m_group; }
    // Header image 3 while one of its buttons is chosen, else image 1.
    void SetMarked(bool marked);
    bool Marked() const { return m_marked; }

signals:
    void Expanded(TRollOut* self);
    void CollapsedChanged();

private:
    QToolButton* m_header;
    QWidget* m_body;
    int m_group;
    bool m_marked = false;
};

} // namespace orv
