// A batch of 1,000 PIT-37 documents run by the program itself as a user
// runs it (DTX=… CALC DTXOUT=… HIDE, all documents in one set): its wall
// time and its peak memory (the child's maximum resident set). The
// baseline is the same program calculating a batch of one such document,
// so "extra_mb" is what the other 999 documents add.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDocuments = 1000;

// Documents as a user types them: a name, the filing method and a few
// amounts of a salary, different in each document.
QByteArray batchText(int documents)
{
    QByteArray text;
    for (int i = 0; i < documents; ++i) {
        text += "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_20\r\nDedicationId=ZEZNIK2014NG_2_0\r\n";
        text += "[PARAM]\r\nID=batch-" + QByteArray::number(i + 1) + "\r\n";
        text += "[FormulData]\r\n6=1\r\n11=NOWAK" + QByteArray::number(i) + "\r\n12=JAN\r\n";
        const int income = 30000 + (i * 137) % 50000;
        text += "37=\"" + QByteArray::number(income) + ",00\"\r\n";
        text += "38=\"" + QByteArray::number(1335 + i % 400) + ",00\"\r\n";
        text += "41=" + QByteArray::number(3000 + (i * 71) % 4000) + "\r\n[ENDDATA]\r\n";
    }
    return text;
}

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
};

// Runs the program on the batch text and reads the child's peak memory.
Run runBatch(const QTemporaryDir& dir, int documents)
{
    const QString in = dir.filePath(QStringLiteral("in%1.txt").arg(documents));
    const QString out = dir.filePath(QStringLiteral("out%1.txt").arg(documents));
    if (!QFile::exists(in)) {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(batchText(documents)) < 0)
            std::abort();
    }
    const std::string dtx = "DTX=" + in.toStdString();
    const std::string dtxout = "DTXOUT=" + out.toStdString();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(ZEZNIK_PROGRAM, ZEZNIK_PROGRAM, dtx.c_str(), "CALC", dtxout.c_str(), "HIDE", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

void BM_BatchOf1000Pit37(benchmark::State& state)
{
    QTemporaryDir dir;
    Run big, one;
    for (auto _ : state) {
        big = runBatch(dir, kDocuments);
        one = runBatch(dir, 1);
        state.SetIterationTime(big.seconds);
    }
    state.counters["peak_mb"] = double(big.maxRssKb) / 1024.0;
    state.counters["one_doc_peak_mb"] = double(one.maxRssKb) / 1024.0;
    state.counters["kb_per_doc"] = double(big.maxRssKb - one.maxRssKb) / double(kDocuments - 1);
    state.counters["one_doc_s"] = one.seconds;
}
BENCHMARK(BM_BatchOf1000Pit37)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
