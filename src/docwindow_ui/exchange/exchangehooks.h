#pragma once
// The document window's clipboard, exchange-file, mail and page-export
// commands, installed as its hooks (FormulWindowHooks): "Kopiuj dane",
// "Wklej dane", the whole set to the clipboard and back ("Do schowka",
// "Ze schowka"), the mail with the data file, the pages as metafiles and
// the exchange file both ways ("Do Blankietów ORV").
namespace orv {

void InstallSetExchangeHooks();

} // namespace orv
