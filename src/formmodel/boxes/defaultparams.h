#pragma once
// Default box parameters that form modules register at start-up for boxes
// of their form (type, decimals, rounding unit, date formats, hidden, not
// editable, not tabbed), keyed by project symbol and long symbol. Every
// document applies them when it builds its boxes and when it makes a box
// at run time.
//
// The register is filled while the program starts and only read later;
// a lock keeps a late registration from racing a reader all the same.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <mutex>
#include <optional>

namespace orv {

class TFormulField;

struct TParamRec {
    QString name; // "HIDE", "NOEDIT", "NOTAB", "DATATYPE", "DECIMAL", "ROUND",
                  // "DATEFORMAT", "DATEFORMATVISIBLE" (letter case counts)
    QVariant param;
};

class TParamsRec {
public:
    int Count() const { return int(FParams.size()); }
    TParamRec GetParam(int i) const { return FParams[i]; }
    void SetParams(const QVector<TParamRec>& params) { FParams = params; }
    const QVector<TParamRec>& Params() const { return FParams; }

private:
    QVector<TParamRec> FParams;
};

// The boxes of one form, by long symbol (without regard to case).
class TParamsFields {
public:
    void Add(const QString& symbol, const QString& subSymbol, const QVector<TParamRec>& params);
    int Count() const { return int(RecList.size()); }
    QString GetLongSymbol(int i) const;
    const TParamsRec* GetParams(int i) const;
    const TParamsRec* GetParamsBySymbol(const QString& symbol, const QString& subSymbol) const;

private:
    struct Entry {
        QString longSymbol;
        TParamsRec rec;
    };
    QMap<QString, Entry> RecList; // upper-cased long symbol
};

class TDefFields {
public:
    // Replaces the parameter list of that box of that form.
    void Add(const QString& projectSymbol, const QString& symbol, const QString& subSymbol,
             const QVector<TParamRec>& params);
    int Count(const QString& projectSymbol) const;
    // The form's entry, null when it registered nothing. Valid while no
    // further Add runs (registration ends before documents exist).
    const TParamsFields* GetParams(const QString& projectSymbol) const;
    // A copy of one box's parameters.
    std::optional<QVector<TParamRec>> ParamsOf(const QString& projectSymbol, const QString& symbol,
                                               const QString& subSymbol) const;

private:
    mutable std::mutex m_lock;
    QMap<QString, std::shared_ptr<TParamsFields>> ProjectList; // upper-cased symbol
};

// The program-wide register.
TDefFields& programDefFields();

// Sets the named box properties (and the same properties of its definition
// element, so the saved text compares against the changed element).
void ApplyDefaultParams(TFormulField* field, const TParamsRec* params);
void ApplyDefaultParams(TFormulField* field, const QVector<TParamRec>& params);

} // namespace orv
