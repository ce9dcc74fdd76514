#pragma once
// TMenuHistory: the recent files of the parameters store as numbered
// items at the end of a menu, a separator before them and "Więcej ..."
// after them, which offers the whole history in the searchable list chooser.
#include "shell/storage/menuhistory.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace orv {

class TApliParams;

class TMenuHistory : public QObject {
    Q_OBJECT
public:
    explicit TMenuHistory(QObject* parent = nullptr);
    void SetMenu(QMenu* menu);
    void SetApliParams(TApliParams* params) { m_params = params; }
    TMenuHistoryModel& Model() { return m_model; }
    void AddDefaultPath(const QString& path) { m_model.AddDefaultPath(path); }
    void Update();
    // The whole history in a list; false when nothing was chosen.
    bool OpenAllHistory(QString& fileName);

    std::function<void(const QString& fileName)> OnHistClick;
    std::function<void()> OnAllHistClick;

    QAction* Separator() const { return m_separator; }
    QAction* More() const { return m_more; }
    QAction* Item(int i) const { return m_items.value(i); }

private:
    QMenu* m_menu = nullptr;
    TApliParams* m_params = nullptr;
    TMenuHistoryModel m_model;
    QAction* m_separator = nullptr;
    QAction* m_more = nullptr;
    QList<QAction*> m_items;
    QStringList m_files;
};

} // namespace orv
