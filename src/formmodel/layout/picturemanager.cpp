/*
 * A shared table of pictures by name, ignoring case, with a use count for each. Every Add needs a
 * matching Remove; the entry goes when its count reaches zero. The free functions at the end work
 * on the one program-wide manager.
 */
#include "formmodel/layout/picturemanager.h"

#include <QMutexLocker>

namespace orv {

// A name already present gains a use and keeps its first picture; the one passed in is dropped.
// The result is -1 in every case, so it tells nothing about what happened.
int TPictureManager::Add(std::shared_ptr<const TPicture> picture, const QString& pictureName) {
    if (!picture || pictureName.isEmpty())
        return -1;
    QMutexLocker lock(&m_lock);
    const QString key = pictureName.toUpper();
    auto it = m_items.find(key);
    if (it != m_items.end()) {
        ++it->UserCount;
        return -1;
    }
    m_items.insert(key, TPictureManagerRec{std::move(picture), 1, pictureName});
    return -1;
}

// The bytes are stored for pt_Metafile alone; another type registers a picture that carries just
// its type.
int TPictureManager::Add(const QByteArray& pictureData, TPictureType pictureType, const QString& pictureName) {
    auto picture = std::make_shared<TPicture>();
    picture->Type = pictureType;
    if (pictureType == pt_Metafile)
        picture->Data = pictureData;
    return Add(std::shared_ptr<const TPicture>(std::move(picture)), pictureName);
}

void TPictureManager::Remove(const QString& pictureName) {
    QMutexLocker lock(&m_lock);
    auto it = m_items.find(pictureName.toUpper());
    if (it == m_items.end())
        return;
    if (it->UserCount > 0)
        --it->UserCount;
    if (it->UserCount == 0)
        m_items.erase(it);
}

// Returns a copy made under the lock, so it stays valid after the entry is removed; an unknown
// name gives a default record.
TPictureManagerRec TPictureManager::RecByName(const QString& pictureName) const {
    QMutexLocker lock(&m_lock);
    return m_items.value(pictureName.toUpper());
}

// The shared pointer keeps the picture alive for its holder even after the last Remove.
std::shared_ptr<const TPicture> TPictureManager::PictureByName(const QString& pictureName) const {
    return RecByName(pictureName).Picture;
}

int TPictureManager::Count() const {
    QMutexLocker lock(&m_lock);
    return int(m_items.size());
}

// Drops entries whatever their use counts; a later Remove of such a name does nothing.
void TPictureManager::Clear() {
    QMutexLocker lock(&m_lock);
    m_items.clear();
}

TPictureManager& PictureManager() {
    static TPictureManager manager;
    return manager;
}

void RegisterPictureHex(const QString& hexData, TPictureType pictureType, const QString& pictureName) {
    PictureManager().Add(HexToBytes(hexData), pictureType, pictureName);
}

void ReleasePicture(const QString& pictureName) {
    PictureManager().Remove(pictureName);
}

std::shared_ptr<const TPicture> GetManagedPicture(const QString& pictureName) {
    return PictureManager().PictureByName(pictureName);
}

} // namespace orv
