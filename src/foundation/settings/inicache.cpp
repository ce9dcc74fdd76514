#include "foundation/settings/inicache.h"

#include "foundation/platform/freelist.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace orv {

namespace {
tPlikiIni* g_cache = nullptr;
}

tPlikiIni& tPlikiIni::Instance()
{
    if (!g_cache)
        g_cache = AddToFreeList(std::unique_ptr<tPlikiIni>(new tPlikiIni));
    return *g_cache;
}

tPlikiIni::~tPlikiIni()
{
    closeAll();
    if (g_cache == this)
        g_cache = nullptr;
}

void tPlikiIni::closeAll()
{
    for (auto& [key, store] : m_files) {
        try {
            store->Zapisz();
        } catch (const std::exception& e) {
            // The user has been told; at program end there is no caller left.
            QTextStream(stderr) << e.what() << Qt::endl;
        }
    }
    m_files.clear();
}

QString tPlikiIni::CacheKey(const QString& nPl)
{
    return QDir::cleanPath(QFileInfo(nPl).absoluteFilePath());
}

tListaIni* tPlikiIni::OtworzPlik(const QString& nPl, const QStringList* strings, int param)
{
    const QString key = CacheKey(nPl);
    const auto it = m_files.find(key);
    if (it == m_files.end()) {
        auto store = std::make_unique<tListaIni>(nPl, strings, param);
        store->ileOtwarc = 1;
        tListaIni* raw = store.get();
        m_files.emplace(key, std::move(store));
        return raw;
    }
    tListaIni* store = it->second.get();
    store->param = param;
    ++store->ileOtwarc;
    // Starting empty is not a change: the file is rewritten only when the
    // new user writes something.
    if (param & iniflag::Discard)
        store->DropSections();
    if (strings)
        store->LoadFromStrings(*strings);
    return store;
}

bool tPlikiIni::ZamknijPlik(const QString& nPl)
{
    const auto it = m_files.find(CacheKey(nPl));
    if (it == m_files.end())
        return false;
    tListaIni* store = it->second.get();
    if (store->ileOtwarc >= 2) {
        --store->ileOtwarc;
        return true;
    }
    if (store->ileOtwarc <= 0) {
        m_files.erase(it);
        return false;
    }
    try {
        store->Zapisz();
    } catch (...) {
        // Not even the temporary fallback took the text: the store stays,
        // unused, so that the next open or the program's end still has it.
        store->ileOtwarc = 0;
        throw;
    }
    m_files.erase(it);
    return true;
}

bool tPlikiIni::Zapisz(const QString& nPl)
{
    tListaIni* store = ListaIni(nPl);
    return store && store->Zapisz(false);
}

bool tPlikiIni::Flush(const QString& nPl)
{
    tListaIni* store = ListaIni(nPl);
    return store && store->Zapisz(true);
}

tListaIni* tPlikiIni::ListaIni(const QString& nPl) const
{
    const auto it = m_files.find(CacheKey(nPl));
    return it == m_files.end() ? nullptr : it->second.get();
}

} // namespace orv
