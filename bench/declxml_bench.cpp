// Building the joint PIT-37 set's declaration through its mapping, beside
// writing the same elements with libxml2 directly (the floor of any
// builder): the ratio shows what the model walk and the scripts cost.
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace orv;

namespace {

// The mapping, the filled document and the declaration built from them. One benchmark builds from
// digx and doc, the other copies xml, so both produce the same elements.
struct Data {
    QByteArray digx, xml;
    std::unique_ptr<TFormulData> doc;
};

Data& data() {
    // Built once, on the first call. Both benchmarks call data() ahead of their loops, which keeps
    // this setup out of the timings.
    static Data d = [] {
        Data x;
        x.digx = LoadMapping(QStringLiteral("PIT37_20"));
        x.doc = std::make_unique<TFormulData>();
        x.doc->ProjectSymbol = QStringLiteral("PIT37_20");
        const std::pair<const char*, const char*> typed[] = {
            {"1", "5260001246"}, {"5", "31-12-2014"}, {"6", "01"}, {"9", "0202"}, {"10", "01"}, {"11", "KOWALSKI"},
            {"12", "JAN"}, {"13", "01-02-1970"}, {"15", "DOLNOŚLĄSKIE"}, {"16", "BOLESŁAWIECKI"}, {"17", "BOLESŁAWIEC"},
            {"19", "1"}, {"21", "BOLESŁAWIEC"}, {"22", "59-700"}, {"23", "BOLESŁAWIEC"}};
        for (const auto& [b, t] : typed)
            x.doc->GetField(QString::fromLatin1(b), QString(), 0, b[0] == '5' || b[1] == '3' ? dt_Date : dt_Text, true)
                ->SetValue(QString::fromUtf8(t));
        // Gives 93 amount boxes a value of 100 times their number, so box 37 holds 3700 and box
        // 129 holds 12900.
        for (int n = 37; n <= 129; ++n)
            x.doc->GetField(QString::number(n), QString(), 0, dt_Currency, true)->SetValue(QString::number(n * 100));
        TFormDataFunctions f;
        // Kept as UTF-8 because the baseline passes that encoding to the parser.
        x.xml = BuildDeclaration(x.doc.get(), x.digx, f).xml.toUtf8();
        return x;
    }();
    return d;
}

void BM_BuildDeclaration(benchmark::State& state) {
    Data& d = data();
    for (auto _ : state) {
        // A new function object for each build, so its construction is part of the measured time.
        TFormDataFunctions f;
        benchmark::DoNotOptimize(BuildDeclaration(d.doc.get(), d.digx, f));
    }
}
BENCHMARK(BM_BuildDeclaration)->Unit(benchmark::kMillisecond);

// The same elements written straight with libxml2: walk the finished
// declaration's tree and write each node into a new document.
void copyInto(xmlNodePtr from, xmlNodePtr to) {
    // Siblings are handled by the loop and depth by recursion. Nodes other than elements and text,
    // such as comments, are dropped.
    for (xmlNodePtr c = from->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            // Without a namespace argument the child takes its parent's, and the root is created
            // with none, so the copy carries plain local names.
            xmlNodePtr n = xmlNewChild(to, nullptr, c->name, nullptr);
            for (xmlAttrPtr a = c->properties; a; a = a->next) {
                // libxml2 allocates this string for the caller and xmlNewProp makes its own copy,
                // so it has to be freed here for every attribute.
                xmlChar* v = xmlNodeListGetString(c->doc, a->children, 1);
                xmlNewProp(n, a->name, v);
                xmlFree(v);
            }
            copyInto(c, n);
        } else if (c->type == XML_TEXT_NODE) {
            // Appends raw text, so a character such as & needs no escaping beforehand.
            xmlNodeAddContent(to, c->content);
        }
    }
}

// The source is parsed once, before the loop. Each turn then pays for creating the tree, copying,
// writing it out as UTF-8 and freeing it.
void BM_Libxml2Baseline(benchmark::State& state) {
    Data& d = data();
    xmlDocPtr src = xmlReadMemory(d.xml.constData(), int(d.xml.size()), "d.xml", "UTF-8", XML_PARSE_NONET);
    for (auto _ : state) {
        xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNodePtr root = xmlNewNode(nullptr, xmlDocGetRootElement(src)->name);
        xmlDocSetRootElement(doc, root);
        copyInto(xmlDocGetRootElement(src), root);
        xmlChar* buf = nullptr;
        int len = 0;
        xmlDocDumpMemoryEnc(doc, &buf, &len, "UTF-8");
        benchmark::DoNotOptimize(len);
        xmlFree(buf);
        xmlFreeDoc(doc);
    }
    xmlFreeDoc(src);
}
BENCHMARK(BM_Libxml2Baseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Runs ahead of the benchmarks, since both of them work through libxml2; this is one reason
    // the program has its own main.
    InitLibXml();
    benchmark::Initialize(&argc, argv);
    // The ratio is the build's time over the baseline's, both from this run.
    struct Ratio : benchmark::ConsoleReporter {
        double build = 0, base = 0;
        // Prints the usual table, then remembers the latest time seen under each of the two names.
        // Both benchmarks report in milliseconds, so the unit cancels out: 12 over 1.5 gives 8.0.
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                if (r.benchmark_name().find("BuildDeclaration") != std::string::npos)
                    build = r.GetAdjustedRealTime();
                else if (r.benchmark_name().find("Libxml2Baseline") != std::string::npos)
                    base = r.GetAdjustedRealTime();
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The base stays 0 when a filter leaves the baseline out, and then no ratio is printed.
    if (reporter.base > 0)
        std::printf("build / libxml2 baseline: %.1f\n", reporter.build / reporter.base);
    return 0;
}
