#pragma once
// Error kinds of a box and the error list that boxes and documents share.
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace orv {

// Kept in this order: stored as the ordinal.
enum TFormulError : uint8_t {
    fe_none,
    fe_TextNotValid,
    fe_DateNotValid,
    fe_FloatNotValid,
    fe_CurrNotValid,
    fe_ValueNoComp,
    fe_UserTextError0, // an information, not counted as an error
    fe_UserTextError1,
    fe_UserTextError2,
    fe_UserTextError3,
    de_NotEqSymbols,
    de_FieldNotFound,
    fe_TextToLong,
};

struct TErrorRec {
    QString errTx;
    TFormulError err = fe_none;
    QString SenderID;
};

// An entry equal in text (letter case counts) and kind is not added twice.
// Every box has one and most stay empty: the entries are allocated with
// the first one.
class TErrorList {
public:
    TErrorList() = default;
    TErrorList(const TErrorList& other);
    TErrorList& operator=(const TErrorList& other);
    TErrorList(TErrorList&&) noexcept = default;
    TErrorList& operator=(TErrorList&&) noexcept = default;

    // Index of the new or the already present entry; LastErrIndex is one
    // more than it afterwards.
    int Add(const QString& AErrTx, TFormulError AErr, const QString& ASenderID = QString());
    bool IsErr(TFormulError err) const;
    // Removes the entry the last Add answered (the mark stays).
    void DeleteLastErr();
    // An empty sender removes everything, else only that sender's entries
    // (sender compared without regard to case).
    void Clear(const QString& ASenderID = QString());
    int Count() const { return m_d ? int(m_d->items.size()) : 0; }
    int LastErrIndex() const { return m_d ? m_d->lastErrIndex : 0; }
    const TErrorRec& Item(int i) const { return m_d->items[i]; }
    QString ErrorText(int i) const { return m_d->items[i].errTx; }
    void SetErrorText(int i, const QString& tx) { m_d->items[i].errTx = tx; }
    TFormulError Error(int i) const { return m_d->items[i].err; }
    void SetError(int i, TFormulError e) { m_d->items[i].err = e; }

private:
    struct Items {
        QVector<TErrorRec> items;
        int lastErrIndex = 0;
    };
    std::unique_ptr<Items> m_d;
};

} // namespace orv
