#pragma once
// TDoc: one document built in code, box by box, and written as the saved
// document text the form document model reads back. TSetDocs: the
// documents an import made, written one block after another.
//
// Values are written in the system form whatever the locale: amounts with
// "." and two decimals, floats in the scientific form, dates as day numbers
// with ".".
#include "foundation/money/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <bitset>
#include <memory>
#include <vector>

namespace orv {

// A check-box set: members 0..255.
using TBits = std::bitset<256>;

class TDoc {
public:
    TDoc();

    QString Alias;
    QString Symbol;
    bool SysValues = true;
    // Zero amounts are left out.
    bool NZ = true;

    const QString& Id() const { return m_id; }
    void SetId(const QString& id) { m_id = id; }

    void SetKwota(quint16 nrPola, Currency value);
    Currency GetKwota(quint16 nrPola) const;
    void SetFloat(quint16 nrPola, long double value);
    long double GetFloat(quint16 nrPola) const;
    void SetTekst(quint16 nrPola, const QString& value);
    QString GetTekst(quint16 nrPola) const;
    void SetData(quint16 nrPola, const QString& value);
    QString GetData(quint16 nrPola) const;
    void SetTak(quint16 nrPola, const TBits& value);
    TBits GetTak(quint16 nrPola) const;
    void SetAsDateTime(quint16 nrPola, const QDateTime& value);
    // Throws orv::Exception for a value that is not a day number.
    QDateTime GetAsDateTime(quint16 nrPola) const;

    void AddMDID(const QString& id);
    void AddLDID(const QString& id);
    const QStringList& MDID() const { return m_mdid; }
    const QStringList& LDID() const { return m_ldid; }

    // The box lines "number=value", in the order the boxes were first set.
    const QStringList& Lines() const { return m_lines; }

    // Appends the document's block; an empty Id gets a new one, kept.
    void SaveToStrings(QStringList& s);
    QString Text();

private:
    void setValue(quint16 nrPola, const QString& value);
    qsizetype indexOf(quint16 nrPola) const;

    QString m_id;
    QStringList m_mdid, m_ldid;
    QStringList m_lines;
};

// "<pid>-<day number with 10 decimals>-<counter>": unique within the run.
QString NewDocumentId();

class TSetDocs {
public:
    TDoc* Add(std::unique_ptr<TDoc> doc);
    int Count() const { return int(m_docs.size()); }
    TDoc* GetDoc(int index) const { return m_docs.at(size_t(index)).get(); }
    void SaveToStrings(QStringList& s) const;
    // The lines of SaveToStrings, each ended by CR LF.
    QString Text() const;
    void FreeDocs() { m_docs.clear(); }

private:
    std::vector<std::unique_ptr<TDoc>> m_docs;
};

} // namespace orv
