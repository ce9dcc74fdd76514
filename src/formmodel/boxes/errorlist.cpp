/*
 * Holds the errors of a box or document in storage made by the first Add and freed by a Clear
 * without a sender. A null m_d is therefore an empty list. lastErrIndex links Add to
 * DeleteLastErr: it is the place plus one, with 0 for none.
 */
#include "formmodel/boxes/errorlist.h"

namespace orv {

// Copies the entries themselves, so the two lists change independently afterwards.
TErrorList::TErrorList(const TErrorList& other)
    : m_d(other.m_d ? std::make_unique<Items>(*other.m_d) : nullptr) {}

TErrorList& TErrorList::operator=(const TErrorList& other) {
    if (this != &other)
        m_d = other.m_d ? std::make_unique<Items>(*other.m_d) : nullptr;
    return *this;
}

int TErrorList::Add(const QString& AErrTx, TFormulError AErr, const QString& ASenderID) {
    if (!m_d)
        m_d = std::make_unique<Items>();
    QVector<TErrorRec>& items = m_d->items;
    int index = -1;
    for (int i = 0; i < items.size(); ++i) {
        // The sender is not compared: an equal error from a second sender keeps the first one's
        // SenderID and goes only when that one is cleared.
        if (items[i].err == AErr && items[i].errTx == AErrTx) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        items.append(TErrorRec{AErrTx, AErr, ASenderID});
        index = int(items.size()) - 1;
    }
    m_d->lastErrIndex = index + 1;
    return index;
}

bool TErrorList::IsErr(TFormulError err) const {
    if (!m_d)
        return false;
    for (const auto& e : m_d->items)
        if (e.err == err)
            return true;
    return false;
}

void TErrorList::DeleteLastErr() {
    // Call once per Add. With three entries and the mark at 2, the second goes and the third moves
    // into its place, where a repeated call would remove it too.
    if (m_d && m_d->lastErrIndex > 0 && m_d->lastErrIndex <= m_d->items.size())
        m_d->items.removeAt(m_d->lastErrIndex - 1);
}

void TErrorList::Clear(const QString& ASenderID) {
    if (!m_d)
        return;
    if (ASenderID.isEmpty()) {
        m_d.reset();
        return;
    }
    m_d->items.removeIf([&](const TErrorRec& e) {
        return e.SenderID.compare(ASenderID, Qt::CaseInsensitive) == 0;
    });
    // Removal shifts the places, so the old mark could point at another entry; 0 makes
    // DeleteLastErr do nothing until the next Add.
    m_d->lastErrIndex = 0;
}

} // namespace orv
