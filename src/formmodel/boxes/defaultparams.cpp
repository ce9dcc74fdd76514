/*
 * Keeps default box parameters by form and box, and writes them onto boxes. Registration goes
 * through TDefFields::Add into the TParamsFields of that form; readers take a copy by ParamsOf or
 * a pointer by GetParams, and ApplyDefaultParams sets the values on the field and its source
 * element. Both levels use upper-cased keys, so the letter case of symbols does not matter. The
 * lock belongs to TDefFields and does not cover what is read later through a pointer from
 * GetParams.
 */
#include "formmodel/boxes/defaultparams.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/sourceelement.h"

namespace orv {

void TParamsFields::Add(const QString& symbol, const QString& subSymbol, const QVector<TParamRec>& params) {
    const QString ls = MakeLongSymbol(symbol, subSymbol);
    // Finds the box's entry or makes one. The new list replaces the old one whole, nothing is
    // merged, and longSymbol takes the latest spelling while the key stays upper-cased.
    Entry& e = RecList[ls.toUpper()];
    e.longSymbol = ls;
    e.rec.SetParams(params);
}

QString TParamsFields::GetLongSymbol(int i) const {
    if (i < 0 || i >= RecList.size())
        return QString();
    // The index is a place in key order, not in order of registration, so a later Add can shift
    // it. Reaching it walks the map from its start.
    return std::next(RecList.cbegin(), i)->longSymbol;
}

const TParamsRec* TParamsFields::GetParams(int i) const {
    if (i < 0 || i >= RecList.size())
        return nullptr;
    return &std::next(RecList.cbegin(), i)->rec;
}

const TParamsRec* TParamsFields::GetParamsBySymbol(const QString& symbol, const QString& subSymbol) const {
    const auto it = RecList.constFind(MakeLongSymbol(symbol, subSymbol).toUpper());
    return it == RecList.cend() ? nullptr : &it->rec;
}

void TDefFields::Add(const QString& projectSymbol, const QString& symbol, const QString& subSymbol,
                     const QVector<TParamRec>& params) {
    std::lock_guard lock(m_lock);
    // A new form comes out of operator[] as a null pointer and is filled under the same lock;
    // ParamsOf relies on that when it dereferences the entry without a test.
    auto& form = ProjectList[projectSymbol.toUpper()];
    if (!form)
        form = std::make_shared<TParamsFields>();
    form->Add(symbol, subSymbol, params);
}

int TDefFields::Count(const QString& projectSymbol) const {
    // GetParams takes the lock itself. Holding it here as well would deadlock, as std::mutex is
    // not recursive.
    const TParamsFields* form = GetParams(projectSymbol);
    return form ? form->Count() : 0;
}

const TParamsFields* TDefFields::GetParams(const QString& projectSymbol) const {
    std::lock_guard lock(m_lock);
    const auto it = ProjectList.constFind(projectSymbol.toUpper());
    return it == ProjectList.cend() ? nullptr : it->get();
}

std::optional<QVector<TParamRec>> TDefFields::ParamsOf(const QString& projectSymbol, const QString& symbol,
                                                       const QString& subSymbol) const {
    std::lock_guard lock(m_lock);
    const auto it = ProjectList.constFind(projectSymbol.toUpper());
    if (it == ProjectList.cend())
        return std::nullopt;
    const TParamsRec* rec = (*it)->GetParamsBySymbol(symbol, subSymbol);
    if (!rec)
        return std::nullopt;
    // rec points into the form's map, so the copy is made while the lock is still held.
    return rec->Params();
}

TDefFields& programDefFields() {
    // Built at the first call, so code that registers from static initialisers finds it ready
    // whatever their order.
    static TDefFields defFields;
    return defFields;
}

void ApplyDefaultParams(TFormulField* field, const TParamsRec* params) {
    if (params)
        ApplyDefaultParams(field, params->Params());
}

void ApplyDefaultParams(TFormulField* field, const QVector<TParamRec>& params) {
    if (!field)
        return;
    TSourceElement* e = field->Source();
    // Taken in list order: of two entries with the same name the later one wins, and an unknown
    // name changes nothing.
    for (const TParamRec& p : params) {
        const QString& n = p.name;
        if (n == u"HIDE") {
            field->Hidden = p.param.toBool();
            if (e)
                e->Hidden = field->Hidden;
        } else if (n == u"NOEDIT") {
            field->SetNoEdit(p.param.toBool());
            // Read back from the box rather than from the parameter, so the element gets what the
            // setter kept. The data type below is done the same way.
            if (e)
                e->NoEdit = field->NoEditOwn();
        } else if (n == u"NOTAB") {
            field->NoTab = p.param.toBool();
            if (e)
                e->NoTab = field->NoTab;
        } else if (n == u"DATATYPE") {
            const int t = p.param.toInt();
            if (t < 0 || t >= kDataTypeCount)
                continue; // a module's slip must not make an impossible type
            field->SetDataType(TDataType(t));
            if (e)
                e->FieldType = field->DataType();
        } else if (n == u"DECIMAL") {
            // Clamped before the cast, which would wrap: 300 becomes 255 and not 44, -1 becomes 0
            // and not 255.
            field->Decimal = uint8_t(std::clamp(p.param.toInt(), 0, 255));
            if (e)
                e->Decimal = field->Decimal;
        } else if (n == u"ROUND") {
            field->FloatRound = p.param.toDouble();
            if (e)
                e->Round = field->FloatRound;
        } else if (n == u"DATEFORMAT") {
            field->DateFormat = p.param.toString();
            if (e)
                e->DateFormat = field->DateFormat;
        } else if (n == u"DATEFORMATVISIBLE") {
            field->DateFormatVisible = p.param.toString();
            if (e)
                e->DateFormatVisible = field->DateFormatVisible;
        }
    }
}

} // namespace orv
