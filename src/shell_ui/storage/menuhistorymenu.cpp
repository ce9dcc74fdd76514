/*
 * Fills the end of a menu with recent files. SetMenu creates a fixed set of hidden actions, and
 * Update gives them text, visibility and file names from the history in the parameters store.
 * Until both a menu and a store are set, Update does nothing, so call it again after setting the
 * store or changing the history.
 */
#include "shell_ui/storage/menuhistorymenu.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/controls/listchooser.h"

#include <QAction>
#include <QMenu>

namespace orv {

TMenuHistory::TMenuHistory(QObject* parent) : QObject(parent) {}

void TMenuHistory::SetMenu(QMenu* menu)
{
    for (QAction* a : m_items)
        delete a;
    delete m_separator;
    delete m_more;
    m_items.clear();
    m_menu = menu;
    if (!menu)
        return;
    m_separator = menu->addSeparator();
    m_separator->setVisible(false);
    for (int i = 0; i < m_model.HistoryMaxMenu; ++i) {
        QAction* a = menu->addAction(QString());
        a->setVisible(false);
        // The handler keeps the index, not a name, and looks it up in m_files on the click, so it
        // follows the latest Update. An index past the end of m_files is ignored.
        connect(a, &QAction::triggered, this, [this, i] {
            if (OnHistClick && i < m_files.size())
                OnHistClick(m_files[i]);
        });
        m_items << a;
    }
    m_more = menu->addAction(QStringLiteral("Więcej ..."));
    m_more->setToolTip(QStringLiteral("Otwiera spis wszystkich zapamiętanych danych."));
    m_more->setVisible(false);
    connect(m_more, &QAction::triggered, this, [this] {
        if (OnAllHistClick)
            OnAllHistClick();
    });
    Update();
}

void TMenuHistory::Update()
{
    if (!m_params || !m_menu)
        return;
    const QStringList history = m_params->HistoryList();
    const auto items = m_model.Items(history);
    m_files.clear();
    for (int i = 0; i < m_items.size() && i < items.size(); ++i) {
        m_items[i]->setText(items[i].caption);
        m_items[i]->setVisible(items[i].visible);
        m_files << items[i].fileName;
    }
    m_separator->setVisible(m_model.SeparatorVisible(history));
    m_more->setVisible(m_model.MoreVisible(history));
}

bool TMenuHistory::OpenAllHistory(QString& fileName)
{
    fileName.clear();
    if (!m_params)
        return false;
    const QStringList history = m_params->HistoryList();
    // The rows keep the order of history, so the chosen row number finds the stored name, not the
    // text shown for it.
    QStringList shown;
    for (const QString& e : history)
        shown << m_model.ShownText(e);
    const int i = SelectFromList(QStringLiteral("Więcej plików..."), &shown);
    if (i < 0 || i >= history.size())
        return false;
    fileName = history[i];
    return true;
}

} // namespace orv
