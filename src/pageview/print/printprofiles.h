#pragma once
// Print profiles: named sets of print settings kept per printer and form
// edition in the parameters store. A profile remembers the sheet list,
// page range, orientation, copies, layers, corrections, the simplified
// panel's choices, every sheet's scale, waiting flag and pending steps,
// every placed page's angle and position, and the printer's settings.
//
//   "PrintProfiles"                       Select = id chosen last
//   "PrintProfiles\List"                  <id> = name
//   "PrintProfiles\<id>"                  SelectPrinter = printer
//   "PrintProfiles\<id>\<printer>"        <symbol> = settings text,
//                                         DevMode / <symbol>_DevMode
#include <QString>
#include <QStringList>

namespace orv {

class TApliParams;
class TFormulPrinterSheet;

// What a profile keeps of the print window besides its sheet.
struct TPrintFrameState {
    bool DevModeFormul = false;
    int Copies = 1;
    bool EasyPanelMode = false;
    bool AdjustToMargins = false; // "Dopasuj do marginesów", else "Rozmiar wg skali:"
    bool KeepProportions = false; // "Zachowaj proporcje"
    bool TwoPages = false;        // "Dwie strony obok siebie"
    bool OddFirst = false;        // "Najpierw nieparzyste"
    bool EvenReversed = false;    // "Parzyste odwrotnie"
    int Orientation = 0;          // 0 portrait, 1 landscape
    int RangeStart = 0, RangeEnd = 0; // sheets, from 1; 0: first / last
};

class TPrintSettingMan {
public:
    TPrintSettingMan(TApliParams& params, TPrintFrameState& frame, TFormulPrinterSheet& sheet);

    QString PrinterName, IdProfile, FormulSymbol;
    QString Caption() const { return FCaption; }
    // Also renames the profile in the index when it has an id.
    void SetCaption(const QString& name);
    QString DevHex;
    bool devModeFormul = false;
    QString LayersCheck, CorrectsString;

    // The settings as key=value lines, from the frame and the sheet.
    QStringList BuildSettings() const;
    // Applies the lines to the frame and the sheet; what is missing or
    // does not read keeps its fallback.
    void ApplySettings(const QStringList& lines);
    // The current profile's settings for the form on the printer; false
    // when none are stored (the frame then shows the simplified panel).
    bool Load();
    // Writes the current settings (a new profile when none is chosen, its
    // name made unique) and saves the store.
    void Save();
    bool Modified() const;

    void New(const QString& name);
    void Delete();
    int ProfileCount() const { return FProfiles.size(); }
    QString GetProfileName(int index) const;
    QString GetProfileID(int index) const;
    void ReadProfiles();

    void AddCorrectName(const QString& name, const QString& layers);
    QString GetCorrectForLayers(const QString& layers) const;

private:
    QString printerSection() const;
    QString uniqueName(const QString& name) const;
    void loadDevMode();

    TApliParams& FParams;
    TPrintFrameState& FFrame;
    TFormulPrinterSheet& FSheet;
    QString FCaption;
    QStringList FProfiles; // "id=name"
    QString OrgString, OrgDevHex;
};

// The lines as one comma text and back (values with blanks, commas or
// quotes quoted, quotes doubled; one empty line as "").
QString ProfileCommaText(const QStringList& lines);
QStringList ProfileCommaLines(const QString& text);

} // namespace orv
