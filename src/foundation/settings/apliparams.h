#pragma once
// TApliParams, the parameters store: named parameters with registered
// defaults, named sections of key/value pairs and the recent-files history.
// It keeps them in the user's key store (the registry stand-in, see
// folders.h) and, when ToIniFile is on, also in the per-user INI file
// GetAppDataFolder() + "ORVPI/" + ProductName + ".user.ini".
//
// Errors: Load swallows its errors (defaults stay in force) but remembers
// that it failed; from then on Save and AddHistory refuse to write, so a
// store that could not be read is never overwritten by a nearly empty one.
// Save is an explicit call that throws orv::Exception when the text could
// not be written; nothing is saved by a destructor.
#include "foundation/settings/keystore.h"
#include "foundation/settings/paramsections.h"

#include <QStringList>
#include <QVariant>

#include <memory>

namespace orv {

class TApliParams {
public:
    static constexpr int kMaxHistoryWritten = 101;

    TApliParams();
    virtual ~TApliParams();
    TApliParams(const TApliParams&) = delete;
    TApliParams& operator=(const TApliParams&) = delete;

    // Parameters.
    QVariant GetParam(const QString& key) const;
    void SetParam(const QString& key, const QVariant& value);
    QVariant GetDefault(const QString& key) const;
    void SetDefault(const QString& key, const QVariant& value);
    QVariant GetVDefault(const QString& key) const;
    void SetVDefault(const QString& key, const QVariant& value);

    // Sections.
    QVariant GetValues(const QString& section, const QString& key) const;
    void SetValues(const QString& section, const QString& key, const QVariant& value);
    void SetValuesEx(const QString& section, const QString& key, TRegSectionType type, const QVariant& value);
    bool IsValue(const QString& section, const QString& key) const;
    TRegSectionType GetSectionType(const QString& section) const;
    // Every section lives in the user store: the type passed is not kept.
    void SetSectionType(const QString& section, TRegSectionType type);
    void ReadSectionValues(const QString& section, QStringList& list) const;
    void DeleteKey(const QString& section, const QString& key);
    void DeleteSection(const QString& section);
    QStringList SectionNames() const;  // without the final "\"

    // History, newest first.
    int AddHistory(const QString& fileName);
    int HistoryCount() const { return static_cast<int>(m_history.size()); }
    QString GetHistoryItem(int index) const { return m_history.value(index); }
    void SetHistoryItem(int index, const QString& value);
    const QStringList& HistoryList() const { return m_history; }

    // Persistence.
    void Load(bool fromFile = false);
    void Save(bool toFile = false);
    void Clear();
    bool IsLoaded() const { return m_isLoaded; }
    bool LoadFailed() const { return m_loadFailed; }
    const QString& LoadError() const { return m_loadError; }

    std::unique_ptr<TCustomIniFile> CreateRegUsers(bool toWrite, const QString& section, bool toReg) const;
    std::unique_ptr<TCustomIniFile> CreateRegMachine(bool toWrite, const QString& section, bool toReg) const;
    std::unique_ptr<TCustomIniFile> CreateReg(bool toWrite, const QString& section, TRegSectionType type,
                                              bool toReg) const;
    QString GetUserIniFileName() const;
    QString GetLocalIniFileName() const;
    QString UserIniFilePath() const;
    QString LocalIniFilePath() const;

    // Root key + section, normalised.
    virtual QString FullKeyName(const QString& section) const;

    // Properties.
    const QString& ProductName() const { return m_productName; }
    void SetProductName(const QString& name) { m_productName = name; }
    const QString& KeyName() const { return m_keyName; }
    void SetKeyName(const QString& name);
    QString RootName() const { return m_keyName + m_productName; }
    // The program saves the store at its end (SaveApliParamsAtExit) when on.
    bool AutoSave = false;
    const QString& LastPath() const { return m_lastPath; }
    QString HistoryName = QStringLiteral("History");
    bool ToIniFile = false;
    bool IniFileInLocalAppDataFolder = true;
    bool IniFileInUserAppDataFolder = true;
    QString UserIniFileDir;
    QString LocalIniFileDir;

private:
    void loadFrom(TCustomIniFile& store, bool fromFile);
    void writeHistory(TCustomIniFile& store) const;
    void refuseAfterFailedLoad() const;
    QString productFileName() const;

    ParamMap m_vList;
    ParamMap m_defaultList;
    ParamMap m_vDefaultList;
    TSectionList m_sectionList;
    QString m_productName;
    QString m_keyName;
    QString m_lastPath;
    QStringList m_history;
    bool m_isLoaded = false;
    bool m_loadFailed = false;
    QString m_loadError;
};

// The edition name under which the program keeps its settings.
inline constexpr const char* kEditionName = "ZEZNIK2014NG";

// The program-wide store: made on first use ("Software\ORVPI\" +
// "ZEZNIK2014NG"), loaded at once, freed with the program-end free list.
TApliParams& ApliParams();
// Saves the program-wide store when it exists, AutoSave is on and it was
// read; a failure is shown to the user. False when saving failed.
bool SaveApliParamsAtExit();

} // namespace orv
