/*
 * Resets a choice list to its initial state and replaces its lines.
 */
#include "formmodel/layout/selectlist.h"

namespace orv {

void TSelectList::Clear() {
    m_caption.clear();
    m_defaultIndex = 0;
    m_list.clear();
}

void TSelectList::SetList(const QStringList* list) {
    m_list = list ? *list : QStringList();
}

} // namespace orv
