/*
 * Puts fake calculation modules behind a real manager, so a test can see which boxes were
 * calculated or formatted and in what order. The closures given to the registry note each call
 * first and then pass it to the function the test has set, if there is one. Both documents of a
 * kind carry the project symbol their module is registered under, so one call list serves the
 * pair. The constructor only makes the boxes and the manager; creating calculators and attaching
 * annexes are separate steps left to the test.
 */
#pragma once
// A small set of linked documents for the engine tests: a return, the
// spouse's return and two annexes attached to both, each with boxes made
// on demand, calculated by fake modules registered in a registry of the
// test's own.
#include "formmodel/engine/calcmanager.h"

#include <QHash>

#include <functional>
#include <memory>

namespace orv::test {

inline Currency zl(int64_t z) { return Currency::fromZl(z); }

struct FakeModule {
    TObliczeniaProc calc;
    TFormatowanieProc format;
    QHash<int, QVariant> answers; // information code → answer
    std::function<QVariant(uint8_t, TPITFormulCalc*, uint16_t)> info;
    QStringList calls; // "<box>" per calculation call, "f<box>" per formatting call

    // The closures hold a pointer to this object, so it must stay at its address while the
    // registry may call them. The handlers are looked up at each call, so a test may set calc,
    // format or info after registering.
    void registerIn(TPITUnitManager& registry, const QString& symbol) {
        TObliczeniaProc c = [this](uint16_t n, uint16_t s, TPITFormulCalc* pf) {
            calls << QString::number(n);
            if (calc)
                calc(n, s, pf);
        };
        TFormatowanieProc f = [this](uint16_t n, uint16_t s, TPITFormulCalc* pf) {
            calls << QStringLiteral("f") + QString::number(n);
            if (format)
                format(n, s, pf);
        };
        // With info set, the answers table is not consulted; without it, a code missing from the
        // table gives an invalid QVariant.
        TInfoProcOld i = [this](uint8_t code, TPITFormulCalc* pf, uint16_t n) -> QVariant {
            if (info)
                return info(code, pf, n);
            return answers.value(code);
        };
        registry.Add(symbol, QString(), c, f, i, nullptr, true, false);
    }
    int count(const QString& call) const { return int(calls.count(call)); }
};

struct TestDoc {
    std::unique_ptr<TFormulData> doc = std::make_unique<TFormulData>();
    TestDoc(const QString& project, const QString& alias) {
        doc->ProjectSymbol = project;
        doc->SetAliasSymbol(alias);
        doc->DefThSeparator = u' ';
    }
    TFormulField* box(const QString& symbol, TDataType type = dt_Currency) {
        TFormulField* f = doc->GetField(symbol, QString(), 0, type, true);
        f->Decimal = type == dt_Currency ? 2 : 0;
        f->FloatRound = type == dt_Currency ? 0.01 : 0;
        f->Hidden = false;
        f->SetNoEdit(false);
        return f;
    }
    TFormulField* operator[](const QString& symbol) const { return doc->GetField_(symbol, QString()); }
};

struct CalcSet {
    TPITUnitManager registry;
    FakeModule pit, anx;
    TestDoc ret{QStringLiteral("TPIT_1"), QStringLiteral("TPIT_1")};
    TestDoc spouse{QStringLiteral("TPIT_1"), QStringLiteral("TPIT_1_M")};
    TestDoc anx1{QStringLiteral("TANX_1"), QStringLiteral("TANX_Z1")};
    TestDoc anx2{QStringLiteral("TANX_1"), QStringLiteral("TANX_Z2")};
    // Declared last and so destroyed first, while the registry and the documents it worked on
    // still exist.
    std::unique_ptr<TFormulCalcManager> manager;

    CalcSet() {
        pit.registerIn(registry, QStringLiteral("TPIT_1"));
        anx.registerIn(registry, QStringLiteral("TANX_1"));
        for (TestDoc* d : {&ret, &spouse})
            for (const char* s : {"10", "20", "21", "30"})
                d->box(QString::fromLatin1(s));
        for (TestDoc* d : {&anx1, &anx2})
            for (const char* s : {"1", "5"})
                d->box(QString::fromLatin1(s));
        manager = std::make_unique<TFormulCalcManager>(&registry);
    }
    TPITFormulCalc* calcOf(TestDoc& d) { return manager->CreateFormulCalc(d.doc.get(), true); }
    void createCalcs() {
        for (TestDoc* d : {&ret, &spouse, &anx1, &anx2})
            calcOf(*d);
    }
    // Both annexes attached to both returns.
    void attachAll() {
        // The order is kept for each annex: ret becomes its first main document, spouse its
        // second.
        for (TestDoc* a : {&anx1, &anx2})
            for (TestDoc* m : {&ret, &spouse})
                a->doc->AddMainData(m->doc.get());
    }
    void calcAll(TFormulField* sender = nullptr, bool checkAll = true) {
        manager->CalcAll(sender, false, checkAll, nullptr, true, false);
    }
};

inline QStringList errorsOf(const TErrorList& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.ErrorText(i);
    return out;
}

} // namespace orv::test
