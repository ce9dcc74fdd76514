// Saving and opening the data file of a set of 10 returns, each with a
// PIT/O and a PIT/D annex (about 3,000 filled boxes), beside a plain zlib
// file of the same document texts in the same run. The save's baseline
// compresses the texts the save has just built (level 9, as the data file)
// and writes them into one file through QSaveFile, as the data file is
// written; building the texts from the boxes is the save's own work. The
// open's baseline reads that one file, inflates every text and parses its
// lines into box/value pairs; turning them into documents is the open's
// own work. "ratio" = data-file time / zlib time.
#include "zlibfile.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>

namespace {

constexpr int kReturns = 10;

// Every box of the document filled as a user would: amounts in amount
// boxes, names in text boxes.
int fill(orv::TFormulData* doc, int seed)
{
    int filled = 0;
    for (int i = 0; i < doc->FieldList.Count(); ++i) {
        orv::TFormulField* f = doc->FieldList[i];
        if (f->NoSave || !f->SubSymbol().isEmpty())
            continue;
        if (f->DataType() == orv::dt_Currency)
            f->SetValue(QStringLiteral("%1,%2").arg(1000 + (seed * 37 + i * 11) % 90000).arg(i % 100, 2, 10, QChar(u'0')));
        else if (f->DataType() == orv::dt_Text)
            f->SetValue(QStringLiteral("WIŚNIEWSKA-%1").arg(seed * 100 + i));
        else
            continue;
        ++filled;
    }
    return filled;
}

struct BenchSet {
    QTemporaryDir dir;
    orv::TFrame_FormulWindow frame;
    int boxes = 0;
    QString file() const { return dir.filePath(QStringLiteral("zestaw.ZEZNIK2014NG")); }

    BenchSet()
    {
        orv::FormulWindowSettings().DefinitionDir = dir.path();
        for (int r = 0; r < kReturns; ++r) {
            orv::TFormulData* ret = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, true, false, false);
            orv::TFormulData* pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
            orv::TFormulData* pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
            if (!ret || !pito || !pitd)
                std::abort();
            boxes += fill(ret, r) + fill(pito, r) + fill(pitd, r);
            pito->SetAliasSymbol(QStringLiteral("PITO_Z1"));
            pito->AddMainData(ret);
            pitd->SetAliasSymbol(QStringLiteral("PITD"));
            pitd->AddMainData(ret);
        }
        frame.SetDataFileName(file());
    }

    // The texts the data file holds, one per document, as UTF-8.
    std::vector<QByteArray> texts()
    {
        std::vector<QByteArray> out;
        QStringList symbols;
        const QVector<orv::TFormulData*> docs = frame.SaveOrder();
        for (const orv::TFormulData* d : docs)
            symbols << d->ProjectSymbol;
        for (int i = 0; i < docs.size(); ++i)
            out.push_back(frame.DocumentBlockLines(docs[i], i == 0, symbols, false, false, false).join(u"\r\n").toUtf8());
        return out;
    }
};

BenchSet& benchSet()
{
    static BenchSet set;
    return set;
}

void saveDataFile()
{
    if (!benchSet().frame.SaveData(nullptr, false, false, false, true))
        std::abort();
}

void openDataFile()
{
    orv::TFrame_FormulWindow opened;
    if (!opened.LoadData(benchSet().file(), false, nullptr, true, false, false, false) || opened.DocumentCount() != 3 * kReturns)
        std::abort();
}

QString zlibFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("zestaw.z")); }

void writeZlib(const std::vector<QByteArray>& texts, const QString& folder) { zlibfile::write(zlibFile(folder), texts); }

void readZlib(const std::vector<QByteArray>&, const QString& folder)
{
    zlibfile::read(zlibFile(folder), [](const QByteArray& plain) {
        QHash<QString, QString> boxes;
        for (const QString& line : QString::fromUtf8(plain).split(QStringLiteral("\r\n"))) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                boxes.insert(line.left(eq), line.mid(eq + 1));
        }
        benchmark::DoNotOptimize(boxes.size());
    });
}

template <class F>
double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double dataFile, double zlib)
{
    state.counters["zlib_ms"] = zlib * 1000.0 / double(state.iterations());
    state.counters["ratio"] = dataFile / zlib;
    state.counters["boxes"] = benchSet().boxes;
}

void BM_SaveDataFileAgainstZlib(benchmark::State& state)
{
    QTemporaryDir plain;
    double dataFile = 0, zlib = 0;
    for (auto _ : state) {
        const double d = seconds(saveDataFile);
        // The baseline writes the texts the save has just built.
        const std::vector<QByteArray> texts = benchSet().texts();
        zlib += seconds([&] { writeZlib(texts, plain.path()); });
        dataFile += d;
        state.SetIterationTime(d);
    }
    report(state, dataFile, zlib);
}
BENCHMARK(BM_SaveDataFileAgainstZlib)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenDataFileAgainstZlib(benchmark::State& state)
{
    saveDataFile();
    QTemporaryDir plain;
    const std::vector<QByteArray> texts = benchSet().texts();
    writeZlib(texts, plain.path());
    double dataFile = 0, zlib = 0;
    for (auto _ : state) {
        const double d = seconds(openDataFile);
        zlib += seconds([&] { readZlib(texts, plain.path()); });
        dataFile += d;
        state.SetIterationTime(d);
    }
    report(state, dataFile, zlib);
}
BENCHMARK(BM_OpenDataFileAgainstZlib)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
