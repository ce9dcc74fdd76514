// The calculator that calls the registered form module box by box.
#include "formmodel/engine/calccompare.h"
#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/scopeexit.h"
#include "foundation/text/textutils.h"

#include <optional>

namespace orv {

namespace {

using calcdetail::valueText;

bool holdsText(const QVariant& v) { return v.data_ptr().typeId() == QMetaType::QString; } // without a library call
QString heldText(const QVariant& v) { return holdsText(v) ? *static_cast<const QString*>(v.constData()) : QString(); }
// valueText for reading only: a held text in place, another value's text
// made into keep.
const QString& valueTextIn(const TFormulField* f, QString& keep) {
    if (holdsText(f->Value()))
        return *static_cast<const QString*>(f->Value().constData());
    keep = variantText(f->Value());
    return keep;
}

// A box's value, formula and shown text before its rule ran. A text value
// (most boxes hold one) is kept as the text, any other as the variant, to
// be turned into its text only when compared. The shown text is kept only
// when the box has one of its own; otherwise it was the value's text,
// which differs() has just found equal to the value's text now.
struct ValueCopy {
    QString text;
    std::optional<QVariant> other;
    QString formula;
    QString visible;
    bool ownVisible;
    explicit ValueCopy(const TFormulField* f)
        : text(heldText(f->Value())), formula(f->Formula()), ownVisible(f->IsValueVisible()) {
        if (!holdsText(f->Value()))
            other.emplace(f->Value());
        if (ownVisible)
            visible = f->ValueVisible();
    }
    bool differs(const TFormulField* f) const {
        const QString now = valueText(f);
        if ((other ? valueText(*other) : text) != now || formula != f->Formula())
            return true;
        return (ownVisible ? visible : now) != (f->IsValueVisible() ? f->ValueVisible() : now);
    }
};

// Re-storing such a value finds it unchanged and stores nothing, so the
// box's UpdateFormat would do nothing.
bool emptyValue(const TFormulField* f) {
    const QVariant& v = f->Value();
    if (!v.isValid())
        return true;
    return holdsText(v) && static_cast<const QString*>(v.constData())->isEmpty();
}
} // namespace

TPITFormulCalc::TPITFormulCalc() = default;
TPITFormulCalc::~TPITFormulCalc() = default;

QVariant TPITFormulCalc::info(uint8_t code, uint16_t nrPola) {
    return RPITUnitManager ? RPITUnitManager->Info(code, this, nrPola) : QVariant();
}

uint16_t TPITFormulCalc::boxNumber(const QString& symbol) { return BoxNumberOf(symbol); }

void TPITFormulCalc::SetFormulData(TFormulData* value) {
    if (value == FFormulData)
        return;
    TCustomFormulCalc::SetFormulData(value);
    RPITUnitManager = nullptr;
    m_tabOrderBuilt = {};
    if (!value)
        return;
    TPITUnitManager& registry = FCalcManager ? FCalcManager->UnitManager() : PITUnitManager();
    RPITUnitManager = registry.GetRPIT(value->ProjectSymbol);
    if (!RPITUnitManager || !RPITUnitManager->InfoProcOld)
        return;
    info(kInfoSubFields);
    TworzTabKolejnosciDla = ttkd_KolObl;
    info(kInfoCalcOrder);
    // A module that builds no calculation order must not turn its Tab order into one.
    TworzTabKolejnosciDla = ttkd_KolPor;
    info(kInfoTabOrder);
}

void TPITFormulCalc::StartCalculate(bool clearAttribField) {
    if (IsStartedCalculateLoop)
        return;
    FKoniec = false;
    WszystkieKwotyNZ = false;
    WszystkieNumeryNZ = false;
    prepareCalculateLoop(clearAttribField);
    IsStartedCalculateLoop = true;
    FirstRefreshModuleVars = true;
    ScopeExit done{[this] { FirstRefreshModuleVars = false; }};
    RefreshModuleVars();
    CreateLinks();
}

void TPITFormulCalc::CalculateLoop(bool clearAttribField) {
    if (!FFormulData)
        return;
    if (!IsStartedCalculateLoop)
        StartCalculate(clearAttribField);
    CalculateLoopTime = true;
    ScopeExit restore{[this] {
        SetCalculateTime(CalculateTimeSave);
        CalculateLoopTime = false;
    }};
    FKoniec = false;
    CalcField(nullptr, false);
    // The boxes CalcField would leave at once (being calculated, or
    // calculated in this pass) are not entered.
    const auto settled = [this](const TFormulField* f) {
        return f->Calculate() || (f->IsCalculated() && !(FFormatMode && !f->IsCalculatedFormatMode()));
    };
    for (int i = 0; i < CalcQueue.Count() && !FKoniec; ++i) {
        // The boxes ahead and their symbols (read for the link lines) are
        // fetched while this box is calculated: each lies apart in memory,
        // and a pass goes through every box of the form.
        if (i + 2 < CalcQueue.Count())
            if (const TFormulField* later = CalcQueue.Field(i + 2)) {
                __builtin_prefetch(&later->Symbol());
                __builtin_prefetch(&later->Value()); // with the marks beside it
            }
        if (i + 1 < CalcQueue.Count())
            if (const TFormulField* next = CalcQueue.Field(i + 1))
                __builtin_prefetch(next->Symbol().constData());
        if (TFormulField* f = CalcQueue.Field(i); f && !settled(f)) // the whole-form entry ran above
            CalcField(f, false);
    }
    FFormulData->FieldList.ChangedClear();
}

void TPITFormulCalc::CalcField(TFormulField* field, bool resetIsCalculated) {
    if (FCalcDisable || !FFormulData || (NoCalc() && !FFormatMode))
        return;
    if (field && (field->Calculate() || !(!field->IsCalculated() || resetIsCalculated ||
                                          (FFormatMode && !field->IsCalculatedFormatMode()))))
        return;
    if (!IsStartedCalculateLoop) {
        StartCalculate(false);
        CalcField(nullptr, false);
    }
    // The value-change mark only decides whether a calculation pass
    // repeats, and each calculation pass clears it before its loop: a
    // formatting pass's mark is never read. A check box returns below
    // before anything could change its value. (The copy is made in its own
    // scope: an empty optional one had its storage cleared on every entry.)
    const auto enter = [&](const ValueCopy* copy) __attribute__((always_inline)) {
        bool savedOwnTest = false;
        if (field) {
            FNoErrorCompare = false;
            RObject.ZaokraglenieKwot = field->FloatRound;
            RObject.DokladnoscKwot = field->Decimal;
            RObject.ObcinanieGroszy = field->TruncDec;
            savedOwnTest = field->OnlyTestErrors();
            field->SetCalculate(!NoCalc());
        }
        TFormulField* const savedActual = ActualField;
        TFormulField* const savedActualErr = ActualFieldErr;
        ScopeExit finish{[&] {
            ActualField = savedActual;
            ActualFieldErr = savedActualErr;
            if (!field)
                return;
            if (copy && field->IsValueChanged && !FIsChanged && copy->differs(field))
                FIsChanged = true;
            field->SetOnlyTestErrors(savedOwnTest);
            if (FFormatMode)
                field->SetIsCalculatedFormatMode(true);
            else
                field->SetIsCalculated(SetupCalculated);
            field->SetCalculate(false);
        }};
        // A check box of a group is calculated through its bits box.
        if (field && field->DataType() == dt_Boolean)
            return;
        if (field && !FFormatMode && SenderField && (SenderField == field || SenderField->BitsField() == field))
            field->SetOnlyTestErrors(true); // the value just typed is compared, not overwritten
        ActualField = field;
        ActualFieldErr = field;
        WszystkieKwotyNZ = false;
        WszystkieNumeryNZ = false;
        if (FCalcManager) {
            if (FCalcManager->LastFormulCalc && FCalcManager->LastFormulCalc != this)
                RefreshModuleVars();
            FCalcManager->LastFormulCalc = this;
        }
        if (!RPITUnitManager || !RPITUnitManager->ObliczeniaProc)
            return;
        if (FFormatMode && !RPITUnitManager->FormatowanieProc)
            return;
        const uint16_t n = field ? field->BoxNumber() : 0;
        const uint16_t s = SenderField && SenderField->FormulData() == FFormulData ? SenderField->BoxNumber() : 0;
        QString keep;
        if (!ZawszeObliczajPodpola() && n != 0 && field->SubFieldCount() > 0 && !valueTextIn(field, keep).isEmpty()) {
            bool fromSubFields = false;
            for (int i = 0; i < field->SubFieldCount() && !fromSubFields; ++i) {
                const TFormulField* sub = field->SubField(i);
                fromSubFields = sub != field && ((SenderField && sub->Symbol() == SenderField->Symbol()) ||
                                                 !valueTextIn(sub, keep).isEmpty());
            }
            if (!fromSubFields)
                return; // a total typed directly with empty sub-fields is kept
        }
        if (FFormatMode) {
            RPITUnitManager->FormatowanieProc(n, s, this);
            return;
        }
        if (field)
            CalcLinkedField(field);
        if (n == 0)
            ActualFieldErr = nullptr;
        RPITUnitManager->ObliczeniaProc(n, s, this);
        ActualFieldErr = field;
        // what XML cannot carry could never be sent: said at the box, not at the send
        if (field && !field->IsResultField)
            if (const QString bad = FirstXmlForbiddenChar(valueTextIn(field, keep)); !bad.isEmpty())
                SetErr(field, QStringLiteral("Pole zawiera niedozwolony znak sterujący (%1), którego nie można wysłać w deklaracji. "
                                             "Proszę go usunąć.").arg(bad), fe_UserTextError1);
        if (field && !field->IsCalculated() && !field->IsResultField && OnlyTestErrors() && !emptyValue(field))
            field->UpdateFormat();
    };
    if (field && !FFormatMode && field->DataType() != dt_Boolean) {
        const ValueCopy copy(field);
        enter(&copy);
    } else {
        enter(nullptr);
    }
}

void TPITFormulCalc::RefreshModuleVars() {
    if (TrwaRefreshModuleVars)
        return;
    TrwaRefreshModuleVars = true;
    ScopeExit done{[this] { TrwaRefreshModuleVars = false; }};
    info(kInfoRefreshVars);
}

QString TPITFormulCalc::GetDefCaption() {
    const QVariant v = info(kInfoDefCaption);
    return v.isNull() ? QString() : v.toString();
}

void TPITFormulCalc::ZmianaKolPoruszania() {
    m_tabOrderBuilt = {};
    info(kInfoTabOrder);
}

void TPITFormulCalc::ZmianaKolPoruszania(int klucz) {
    const TabOrderBuilt now{FFormulData, klucz, FFormulData ? FFormulData->FieldList.Count() : -1};
    if (klucz >= 0 && now.doc && now.doc == m_tabOrderBuilt.doc && now.key == m_tabOrderBuilt.key &&
        now.boxes == m_tabOrderBuilt.boxes && FFormulData->TabsQueueCount() > 0)
        return;
    info(kInfoTabOrder);
    m_tabOrderBuilt = now;
}
void TPITFormulCalc::ZmianaPodpol() { info(kInfoSubFields); }

const QString& TPITFormulCalc::TworzOpis(const QString& tx) {
    qsizetype end = tx.indexOf(u'\n');
    if (end < 0)
        end = tx.indexOf(u'\r');
    TworzOpisTx = end < 0 ? tx : tx.left(end);
    return TworzOpisTx;
}

int TPITFormulCalc::DajStanFormul() const {
    if (!FCalcManager)
        return 0;
    int state = 0;
    if (FCalcManager->FormulStates & fs_CreateFormul)
        state |= 1;
    if (FCalcManager->FormulStates & fs_AddToMainData)
        state |= 4;
    return state;
}

} // namespace orv
