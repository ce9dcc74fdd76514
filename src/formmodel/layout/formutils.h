#pragma once
// Services the form model, the page view and the document window share:
// the program's names and folders and a few small routines.
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// Names, set once at start-up: the base name is the executable's file name
// without folder and extension; the display name is the product name of
// its version information, or the base name when that is empty.
void InitApplicationNames(const QString& executablePath, const QString& productName);
QString ApplicationBaseName();
QString ApplicationDisplayName();

// Where the folder routines read their settings; the application fills it
// from the parameters store at start-up. A reader may throw: that leaves
// the folder empty.
struct TFolderSettings {
    std::function<QString()> DefinitionsDir;        // "Folders" / "DefinitionsDir_def"
    std::function<QString()> UserDocumentsDir;      // "UserFolders" / "DocumentsDir_def", current user
    std::function<QString()> DocumentsDirDefault;   // the registered default of "DocumentsDir_def"
    std::function<QString()> MachineDocumentsDir;   // "Folders" / "DocumentsDir_def", local machine
};
// Also forgets the cached folders.
void SetFolderSettings(TFolderSettings settings);

// Cached on first use; with forceCreate a missing folder is made, and one
// that cannot be made gives an empty text.
QString GetDefinitionsDir(bool forceCreate);
// The documents folder as stored, with a trailing separator.
QString ReadDocumentsDir(bool forceCreate);
QString GetDocumentsDir(bool forceCreate);

QString IncludeTrailingPathDelimiter(const QString& folder);

// The files of the partner-portal edition: the executable's name with its
// extension replaced by "_portal.f3i" or "_portal.ico".
QString PortalEditionFile(const QString& executablePath, const QString& suffix);
// Start-up step of the partner-portal edition: the first block of
// "_portal.f3i" goes to the in-memory files as "portal.hta" (a file that
// cannot be read is passed over). Answers the "_portal.ico" beside the
// executable when there is one, for the application's icon, else empty.
QString LoadPortalEdition(const QString& executablePath);

inline int LoWordOf(int n) { return n & 0xFFFF; }
inline int HiWordOf(int n) { return int((uint32_t(n) >> 16) & 0xFFFF); }
inline int ClampInt(int a, int low, int high) { return a < low ? low : (a > high ? high : a); }

// The first name that names an existing file, else empty.
QString FirstExistingFile(const QStringList& fileNames);
QString LeftPadZeros(const QString& s, int n);
// Left to right, not overlapping, case-sensitive; an empty old text
// changes nothing.
QString ReplaceAll(const QString& s, const QString& oldText, const QString& newText);

enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned; // TShiftStateFlag bits
// The mouse-message key flags: shift 4, ctrl 8, left 1, right 2, middle 16.
unsigned ShiftStateToMouseKeys(TShiftState shift);

// The parameter key under which the document window keeps a form's zoom.
inline QString DocScaleParamKey(const QString& projectSymbol) { return QStringLiteral("LDS_") + projectSymbol; }
inline void DocumentSavedNotify() {}

// Caption and text of the message that a text is not yet available.
QString TextNotAvailableCaption();
QString TextNotAvailableText();
// The information box with that text, through the installed prompts.
void ShowTextNotAvailable();

enum TWhatToExport { wte_OneDoc, wte_KitDoc, wte_AllDoc };
enum TExportTo { et_PageToFile, et_PagesToFile, et_OneDocToFile };

} // namespace orv
