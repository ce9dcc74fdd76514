#include "formmodel/boxes/errorlist.h"

namespace orv {

int TErrorList::Add(const QString& AErrTx, TFormulError AErr, const QString& ASenderID) {
    int index = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].err == AErr && m_items[i].errTx == AErrTx) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        m_items.append(TErrorRec{AErrTx, AErr, ASenderID});
        index = int(m_items.size()) - 1;
    }
    m_lastErrIndex = index + 1;
    return index;
}

bool TErrorList::IsErr(TFormulError err) const {
    for (const auto& e : m_items)
        if (e.err == err)
            return true;
    return false;
}

void TErrorList::DeleteLastErr() {
    if (m_lastErrIndex > 0 && m_lastErrIndex <= m_items.size())
        m_items.removeAt(m_lastErrIndex - 1);
}

void TErrorList::Clear(const QString& ASenderID) {
    if (ASenderID.isEmpty()) {
        m_items.clear();
    } else {
        m_items.removeIf([&](const TErrorRec& e) {
            return e.SenderID.compare(ASenderID, Qt::CaseInsensitive) == 0;
        });
    }
    m_lastErrIndex = 0;
}

} // namespace orv
