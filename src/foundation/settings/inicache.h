#pragma once
// The process-wide cache of open INI files: one parsed copy per file
// however many handles open it; the last handle to close writes the file
// when it changed. Files are told apart by their absolute, cleaned path
// (letter case counts: this file system is case-sensitive). The cache is
// made on first use and, at program end, closes every store still open as
// by its last user. User-interface thread only.
#include "foundation/settings/inilist.h"

#include <QStringList>

#include <map>
#include <memory>

namespace orv {

class tPlikiIni {
public:
    static tPlikiIni& Instance();
    ~tPlikiIni();

    // The store of the file, read on first use. Throws what reading throws.
    tListaIni* OtworzPlik(const QString& nPl, const QStringList* strings, int param);
    // Closes one use; the last writes when needed (and may throw what
    // writing throws). False when the file was not open or had no user.
    bool ZamknijPlik(const QString& nPl);
    bool Zapisz(const QString& nPl);
    bool Flush(const QString& nPl);
    tListaIni* ListaIni(const QString& nPl) const;
    int OpenCount() const { return static_cast<int>(m_files.size()); }

    static QString CacheKey(const QString& nPl);

private:
    tPlikiIni() = default;
    void closeAll();

    std::map<QString, std::unique_ptr<tListaIni>> m_files;
};

} // namespace orv
