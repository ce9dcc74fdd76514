#pragma once
// Error kinds of a box and the error list that boxes and documents share.
#include <QString>
#include <QVector>

#include <cstdint>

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
class TErrorList {
public:
    // Index of the new or the already present entry; LastErrIndex is one
    // more than it afterwards.
    int Add(const QString& AErrTx, TFormulError AErr, const QString& ASenderID = QString());
    bool IsErr(TFormulError err) const;
    // Removes the entry the last Add answered (the mark stays).
    void DeleteLastErr();
    // An empty sender removes everything, else only that sender's entries
    // (sender compared without regard to case).
    void Clear(const QString& ASenderID = QString());
    int Count() const { return int(m_items.size()); }
    int LastErrIndex() const { return m_lastErrIndex; }
    const TErrorRec& Item(int i) const { return m_items[i]; }
    QString ErrorText(int i) const { return m_items[i].errTx; }
    void SetErrorText(int i, const QString& tx) { m_items[i].errTx = tx; }
    TFormulError Error(int i) const { return m_items[i].err; }
    void SetError(int i, TFormulError e) { m_items[i].err = e; }

private:
    QVector<TErrorRec> m_items;
    int m_lastErrIndex = 0;
};

} // namespace orv
