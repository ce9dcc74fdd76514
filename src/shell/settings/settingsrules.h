#pragma once
// The rules of the settings pages that need no widget: the parameters the
// pages own with their defaults, the scale list and its normalising, the
// clamping of entered scales, the three-state update switch and the
// typing-history dictionaries the dictionary page edits.
#include "import/accounting/accountingpaths.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class TApliParams;
class TFormulData;
class TAutoComplementDict;

// Registers the defaults of every parameter the settings pages own (the
// general, graphics, scaling, dictionary, folders, internet and
// document-look pages). `screenAALevel` is the page view's level at start.
void RegisterSettingsDefaults(TApliParams& params, int screenAALevel = 1);

// The scale list of the document window when "ScaleDefs" is empty.
inline constexpr const char* kBuiltInScaleDefs = "30,50,100,125,150,200,300,400";
// The stored list, or the built-in one when it is empty, one entry a line,
// every character that is not a digit turned into `decimalSeparator`.
QStringList ScaleListForDisplay(const QString& scaleDefs, QChar decimalSeparator);
// An entry as the list shows it ("12.5" -> "12,5" with a comma).
QString NormaliseScaleEntry(const QString& entry, QChar decimalSeparator);

// An "Inna:" scale kept inside 10..1000 percent.
inline constexpr double kMinOtherScale = 10;
inline constexpr double kMaxOtherScale = 1000;
double ClampOtherScale(double percent);
// A stored scale of 0 is shown as 100.
double ShownScale(double stored);

// The document-scale choice and whether each group is enabled.
struct TScaleEnabling {
    bool defaultGroup = false;
    bool defaultOther = false;
    bool docOther = false;
};
// docChoice: 0 fit, 1 other, 2 last, 3 last of the pattern, -1 none;
// defaultChoice: 0 fit, 1 other, -1 none.
TScaleEnabling ScaleEnabling(int docChoice, int defaultChoice);

// The update check box: 0 greyed (not decided), 1 unchecked, 2 checked.
enum class TTriState { Unchecked, Greyed, Checked };
TTriState AutoUpdateState(int stored);
// The value stored for a state; greyed keeps `stored`.
int AutoUpdateValue(TTriState state, int stored);
// "Nie pytaj o pozwolenie": checked for 0 and 2.
bool DontAskChecked(int storedQuery);
int AutoUpdateQueryValue(bool dontAsk, int stored);

// The dictionary page's switches: completion and remembering follow the
// auto-dictionary box; the count editor needs both.
struct TDictEnabling {
    bool autoFill = false;
    bool autoSave = false;
    bool count = false;
};
TDictEnabling DictEnabling(bool autoDict, bool autoSave);

// The typing-history dictionaries, in the order the page lists them.
struct TDictionaryName {
    const char* display;
    const char* section;
};
const std::vector<TDictionaryName>& SettingsDictionaries();
// Removes every word of one dictionary; its switched-off state stays.
void ClearDictionary(TAutoComplementDict& dict, const QString& section);
// Removes every word of every listed dictionary.
void ClearAllDictionaries(TAutoComplementDict& dict);

// The document-look page's style bits: 1 bold, 2 italic.
inline int FontStyleBits(bool bold, bool italic) { return (bold ? 1 : 0) | (italic ? 2 : 0); }
// Colours of entered data the page offers.
inline constexpr int kFontColorBlack = 0;
inline constexpr int kFontColorBlue = 0xFF0000;

// Puts the default look of entered data into an open document: the font
// when it uses the default font, the colour unless the user chose one for
// it (`colour` < 0: none stored, the colour stays). True when the document
// changed; it is then marked changed.
bool PushDocumentLook(TFormulData& doc, const QString& fontName, int fontStyle, qint64 colour);

// "Folders" / "KTDir" and "KTDataDir", a machine section.
QString GetKTDir(TApliParams& params);
QString GetKTDataDir(TApliParams& params);

// The accounting-office product's folders as the last search found them
// (the settings' folders override what its configuration gives); the
// first call, or `force`, searches again.
TAccountingFolders SearchAccountingFolders(TApliParams& params, bool force);

// The copy of the connection text under "Software\ORVPI", section
// "Internet", value "Settings", which the e-filing side reads for its proxy.
// The text never carries the password (that stays in the secret store).
// `keyStoreFile` empty: the user's key store.
QString ReadRegistryInternetSettings(const QString& keyStoreFile = QString());
// False, with a Polish text in `error`, when the key store could not be written.
bool WriteRegistryInternetSettings(const QString& text, const QString& keyStoreFile = QString(),
                                   QString* error = nullptr);

} // namespace orv
