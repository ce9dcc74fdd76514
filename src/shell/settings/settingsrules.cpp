/*
 * Turns stored settings into what the settings pages show and back, without touching a widget.
 * Defaults go into the parameter store, stored numbers become check-box states and enabling flags,
 * and typed scales are normalised or clamped. These conversions depend on their arguments alone,
 * while the functions with side effects work on the store, dictionary or document handed to them.
 * Two things outlive a call: the cached result of the accounting folder search, and the connection
 * text in the key store, which is read and written through one shared helper.
 */
#include "shell/settings/settingsrules.h"

#include "docwindow/editing/typinghistory.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"
#include "formmodel/document/formuldata.h"

#include <algorithm>

namespace orv {

void RegisterSettingsDefaults(TApliParams& params, int screenAALevel)
{
    // No name and no size: the windows keep the desktop's font until the
    // user chooses one (a Windows face name would only fall back anyway).
    params.SetDefault(QStringLiteral("ShowHint"), true);
    params.SetDefault(QStringLiteral("FontName"), QString());
    params.SetDefault(QStringLiteral("FontSize"), 0);
    params.SetDefault(QStringLiteral("FontStyle"), 0);
    params.SetDefault(QStringLiteral("FontName2"), QString());
    params.SetDefault(QStringLiteral("FontSize2"), 0);
    params.SetDefault(QStringLiteral("FontStyle2"), 0);
    // The screen level is the caller's, so the default matches the page view at start; printing
    // has its own default of 0.
    params.SetDefault(QStringLiteral("AALevel"), screenAALevel);
    params.SetDefault(QStringLiteral("AALevelPrint"), 0);
    params.SetDefault(QStringLiteral("AspectRatio"), 100);
    params.SetDefault(QStringLiteral("AspectRatioPrinter"), 100);
    params.SetDefault(QStringLiteral("ScaleStep"), 15);
    params.SetDefault(QStringLiteral("AutoDict"), true);
    params.SetDefault(QStringLiteral("AutoFill"), true);
    params.SetDefault(QStringLiteral("AutoSave"), true);
    params.SetDefault(QStringLiteral("AutoSaveCount"), 3);
    params.SetDefault(QStringLiteral("UpperCaseDef"), true);
    params.SetDefault(QStringLiteral("FontDoc"), false);
    params.SetDefault(QStringLiteral("FontNameDoc"), QStringLiteral("Arial"));
    params.SetDefault(QStringLiteral("FontStyleDoc"), 0);
}

QString NormaliseScaleEntry(const QString& entry, QChar decimalSeparator)
{
    // Trimming comes first because every non-digit left is replaced one for one: " 100 " stays
    // "100" instead of gaining a separator at each end.
    QString out = entry.trimmed();
    for (QChar& c : out)
        if (!c.isDigit())
            c = decimalSeparator;
    return out;
}

QStringList ScaleListForDisplay(const QString& scaleDefs, QChar decimalSeparator)
{
    // A list of nothing but blanks counts as empty too and gives the built-in scales.
    const QString text = scaleDefs.trimmed().isEmpty() ? QString::fromLatin1(kBuiltInScaleDefs) : scaleDefs;
    QStringList out;
    // The comma always separates entries here, so a stored fraction needs another mark: "12.5,,50"
    // with a comma as decimal separator gives "12,5" and "50", the empty piece being dropped.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << NormaliseScaleEntry(part, decimalSeparator);
    return out;
}

double ClampOtherScale(double percent)
{
    // 5 becomes 10 and 1500 becomes 1000; both limits themselves are allowed.
    return std::clamp(percent, kMinOtherScale, kMaxOtherScale);
}

double ShownScale(double stored)
{
    return stored == 0 ? 100 : stored;
}

TScaleEnabling ScaleEnabling(int docChoice, int defaultChoice)
{
    TScaleEnabling e;
    // Only the two "last" choices open the default group, and its own "other" field needs that
    // group open as well. Choices (2, 1) give defaultGroup and defaultOther; (1, 1) gives docOther
    // alone.
    e.defaultGroup = docChoice == 2 || docChoice == 3;
    e.defaultOther = e.defaultGroup && defaultChoice == 1;
    e.docOther = docChoice == 1;
    return e;
}

TTriState AutoUpdateState(int stored)
{
    switch (stored) {
    case 1: return TTriState::Unchecked;
    case 2: return TTriState::Checked;
    // Anything but 1 and 2 is shown as undecided, not just 0.
    default: return TTriState::Greyed;
    }
}

int AutoUpdateValue(TTriState state, int stored)
{
    switch (state) {
    case TTriState::Unchecked: return 1;
    case TTriState::Checked: return 2;
    case TTriState::Greyed: break;
    }
    // Reached for the greyed state only. Handing back the old number means that showing and saving
    // an untouched box loses nothing: 0 comes back as 0, and even an unexpected 7 comes back as 7.
    return stored;
}

bool DontAskChecked(int storedQuery)
{
    // Only an explicit 1 clears the box, so an undecided 0 shows as checked.
    return storedQuery != 1;
}

int AutoUpdateQueryValue(bool dontAsk, int)
{
    // The result is never 0: a box that was checked because of a stored 0 is saved as 2 and still
    // shows as checked.
    return dontAsk ? 2 : 1;
}

TDictEnabling DictEnabling(bool autoDict, bool autoSave)
{
    // The values are matched to TDictEnabling by position, so reordering its fields would change
    // the meaning here. (true, false) enables both switches but not the count.
    return {autoDict, autoDict, autoDict && autoSave};
}

const std::vector<TDictionaryName>& SettingsDictionaries()
{
    // Built on the first call and kept, so the returned reference stays valid. `section` is the
    // key under which the words are looked up; changing one would leave words under the old key
    // out of reach of ClearAllDictionaries.
    static const std::vector<TDictionaryName> list = {
        {"Nazwiska", "nazwisko"},
        {"Imiona", "imie1"},
        {"Daty urodzenia", "data_ur"},
        {"Urzędy Skarbowe", "urzadSkarb"},
        {"Województwa", "woj"},
        {"Powiaty", "powiat"},
        {"Gminy", "gmina"},
        {"Ulice", "ulica"},
        {"Miejscowości", "miejsc"},
        {"Kody pocztowe", "kod_p"},
        {"Urzędy pocztowe", "poczta"},
        {"NIPy", "nip"},
        {"Identyfikator NIP lub PESEL", "nip_pesel"},
        {"Daty", "data"},
        {"Nazwiska z imionami", "nazwisko_imie1"},
        {"PESEL", "pesel"},
        {"Rodzaje dowodów tożsamości", "rodz_dok_osob_slownie"},
        {"Serie i numery dowodów", "dowOsob"},
        {"Obywatelstwa", "obywatelstwo"},
        {"Banki", "bank"},
        {"Numery kont bankowych", "konto_bank"},
        {"Nazwy kont bankowych", "posiadacz_konta_bank"},
        {"Adresy", "adres"},
        {"Imiona z nazwiskami", "imie_i_naz"},
        {"Kraj", "kraj"},
    };
    return list;
}

void ClearDictionary(TAutoComplementDict& dict, const QString& section)
{
    for (const QString& word : dict.Entries(section))
        dict.Remove(section, word);
}

void ClearAllDictionaries(TAutoComplementDict& dict)
{
    // Sections missing from the list above are not touched.
    for (const auto& d : SettingsDictionaries())
        ClearDictionary(dict, QString::fromUtf8(d.section));
}

bool PushDocumentLook(TFormulData& doc, const QString& fontName, int fontStyle, qint64 colour)
{
    // The font counts only while the document follows the default one; a document with its own
    // font keeps it.
    const bool font = doc.FontDocDefault && (doc.FontNameDoc != fontName || doc.FontStyleDoc != fontStyle);
    // 0 is black and a real colour, hence the test for >= 0 rather than for non-zero.
    const bool paint = colour >= 0 && !doc.FontColorDocSelect && doc.FontColorDoc != TColor(colour);
    // A document that already has this look is left unmarked, so applying unchanged settings does
    // not make it look edited.
    if (!font && !paint)
        return false;
    doc.SetChanged(true);
    if (paint)
        doc.FontColorDoc = TColor(colour);
    // This also runs when only the colour differs; the font fields then already hold these values,
    // so nothing is altered.
    if (doc.FontDocDefault) {
        doc.FontNameDoc = fontName;
        doc.FontStyleDoc = fontStyle;
    }
    return true;
}

namespace {
QString machineFolder(TApliParams& params, const char* key)
{
    const QString section = QStringLiteral("Folders");
    // The section type is set before each read, so neither getter relies on the other, or on any
    // earlier set-up, having run first.
    params.SetSectionType(section, st_LocalMachine);
    return params.GetValues(section, QString::fromLatin1(key)).toString();
}
} // namespace

QString GetKTDir(TApliParams& params)
{
    return machineFolder(params, "KTDir");
}

QString GetKTDataDir(TApliParams& params)
{
    return machineFolder(params, "KTDataDir");
}

TAccountingFolders SearchAccountingFolders(TApliParams& params, bool force)
{
    // One result is shared by all callers, whichever `params` they pass. Folders changed in the
    // settings are seen only after a call with `force`.
    static TAccountingFolders last;
    static bool searched = false;
    if (force || !searched) {
        last = LocateAccountingFolders({}, GetKTDir(params), GetKTDataDir(params));
        // A separate flag records that the search ran, so a search that found nothing is
        // remembered too and not repeated on every call.
        searched = true;
    }
    return last;
}

namespace {
const QString kInternetRoot = QStringLiteral("Software\\ORVPI");
const QString kInternetSection = QStringLiteral("Internet");
const QString kInternetValue = QStringLiteral("Settings");

TKeyStoreIniFile internetKey(const QString& file, bool toWrite)
{
    // Reader and writer both open the store here, which keeps them on the same file, root and
    // encoding.
    return TKeyStoreIniFile(file.isEmpty() ? GetUserKeyStoreFile() : file, kInternetRoot, toWrite,
                            TextEncoding::Utf8, true);
}
} // namespace

QString ReadRegistryInternetSettings(const QString& keyStoreFile)
{
    TKeyStoreIniFile key = internetKey(keyStoreFile, false);
    return key.ReadString(kInternetSection, kInternetValue, QString());
}

bool WriteRegistryInternetSettings(const QString& text, const QString& keyStoreFile, QString* error)
{
    try {
        // Opening, writing and UpdateFile all stand inside the try, so an Exception from any of
        // them ends as false. On success `error` is left as it was.
        TKeyStoreIniFile key = internetKey(keyStoreFile, true);
        key.WriteString(kInternetSection, kInternetValue, text);
        key.UpdateFile();
        return true;
    } catch (const Exception& e) {
        if (error)
            *error = QStringLiteral("Nie udało się zapisać ustawień połączenia: %1").arg(e.message());
        return false;
    }
}

} // namespace orv
