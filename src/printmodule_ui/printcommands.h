#pragma once
// The document window's "Drukuj" and "Do PDF" ("Tworzenie pliku PDF") run
// through the print module: installed as the window's print hooks.
namespace orv::print {

// Sets the document window's Print and ExportPdf hooks; call beside
// InstallPrintWindow at start-up.
void InstallPrintCommands();

} // namespace orv::print
