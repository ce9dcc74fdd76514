// A damaged mapping script must fail with a compile or run error, never
// crash or hang: the bytes are compiled as a unit and, when that works,
// each of its functions without parameters is run once.
#include "declxml/pascal/interpreter.h"

#include <cstddef>
#include <cstdint>

namespace {
struct NoHost : orv::pascal::ProgramHost {
    bool getValue(const QString&, QVector<orv::pascal::Variant>&, orv::pascal::Variant&) override { return false; }
    bool setValue(const QString&, QVector<orv::pascal::Variant>&, const orv::pascal::Variant&) override { return false; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv::pascal;
    NoHost host;
    Program p(&host);
    p.setSource(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        p.compile();
    } catch (const std::exception&) {
        return 0;
    }
    for (const FunctionDecl* f : p.functions()) {
        if (!f->params.empty())
            continue;
        try {
            (void)p.call(f->name);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
