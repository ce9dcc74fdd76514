#pragma once
// A row of tool bars that goes on in a second row when the window is too
// narrow for all of them, so no bar hides its controls behind a chevron.
#include <QLayout>
#include <QList>

namespace orv {

class TToolBarFlow : public QLayout {
public:
    explicit TToolBarFlow(QWidget* parent = nullptr, int spacing = 4);
    ~TToolBarFlow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int place(const QRect& r, bool apply) const;
    QList<QLayoutItem*> m_items;
};

} // namespace orv
