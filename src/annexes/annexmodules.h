#pragma once
// Registration of every annex module of the library, called once at
// start-up beside RegisterReturnModules (a static library drops
// unreferenced self-registering objects).
namespace orv {

void RegisterAnnexModules();

} // namespace orv
