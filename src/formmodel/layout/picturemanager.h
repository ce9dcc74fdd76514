#pragma once
// Program-wide register of named pictures that definition elements share.
// A picture is kept as its raw data: drawing it is the page view's job.
// Names compare without regard to case; each use is counted and the last
// release frees the picture. Safe to call from any thread.
#include "foundation/text/encodings.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

#include <memory>

namespace orv {

enum TPictureType { pt_Unknown, pt_Metafile };

struct TPicture {
    TPictureType Type = pt_Unknown;
    QByteArray Data; // empty for a kind that is not loaded
};

struct TPictureManagerRec {
    std::shared_ptr<const TPicture> Picture;
    int UserCount = 0;
    QString PictureName;
};

class TPictureManager {
public:
    // Always -1. A registered name only gains a use; the picture given
    // then is not kept.
    int Add(std::shared_ptr<const TPicture> picture, const QString& pictureName);
    // A new picture from raw bytes; only the metafile kind keeps its data.
    int Add(const QByteArray& pictureData, TPictureType pictureType, const QString& pictureName);
    // One use less; the last use frees the entry.
    void Remove(const QString& pictureName);
    // A copy of the record, or UserCount 0 and no picture when absent.
    TPictureManagerRec RecByName(const QString& pictureName) const;
    std::shared_ptr<const TPicture> PictureByName(const QString& pictureName) const;
    int Count() const;
    void Clear();

private:
    mutable QMutex m_lock;
    QMap<QString, TPictureManagerRec> m_items; // key: upper-cased name
};

// The program's manager, made on first use.
TPictureManager& PictureManager();

void RegisterPictureHex(const QString& hexData, TPictureType pictureType, const QString& pictureName);
void ReleasePicture(const QString& pictureName);
std::shared_ptr<const TPicture> GetManagedPicture(const QString& pictureName);

} // namespace orv
