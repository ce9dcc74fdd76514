#pragma once
// The choice list offered for a box: a caption, the lines (a description,
// "=" and a value) and the line chosen by default.
#include <QString>
#include <QStringList>

namespace orv {

class TSelectList {
public:
    // Caption empty, default 0, no lines.
    void Clear();
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    int DefaultIndex() const { return m_defaultIndex; }
    void SetDefaultIndex(int index) { m_defaultIndex = index; }
    const QStringList& List() const { return m_list; }
    QStringList& List() { return m_list; }
    // Copies the lines; none empties the list.
    void SetList(const QStringList* list);

private:
    int m_defaultIndex = 0;
    QString m_caption;
    QStringList m_list;
};

} // namespace orv
