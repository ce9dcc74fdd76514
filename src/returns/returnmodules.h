#pragma once
// Registration of every return module of the library. A static library
// drops unreferenced self-registering objects, so the program and the
// tests call this once at start-up.
namespace orv {

void RegisterReturnModules();

} // namespace orv
