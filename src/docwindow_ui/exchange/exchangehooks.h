#pragma once
// The document window's clipboard, exchange-file, mail and page-export
// commands, installed as its hooks (FormulWindowHooks): "Kopiuj dane",
// "Wklej dane", the mail with the data file, the pages as metafiles and
// the import of an exchange file.
namespace orv {

void InstallSetExchangeHooks();

} // namespace orv
