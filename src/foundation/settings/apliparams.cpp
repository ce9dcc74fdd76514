/*
 * Keeps the program's settings in memory (parameters, sections of key/value pairs, file history)
 * and moves them to and from key stores. ApliParams creates the shared object on first use and
 * loads it. Load reads the registry store first, since the ToIniFile flag found there decides
 * whether the INI file is read on top; Save writes in the same order. Setters change memory until
 * the next Save, while DeleteKey, DeleteSection and AddHistory also write to a store at once. A
 * failed load blocks Save until a later load succeeds.
 */
#include "foundation/settings/apliparams.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/freelist.h"
#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

const QString kParams = QStringLiteral("Params");
const QString kSections = QStringLiteral("Sections");

TApliParams* g_params = nullptr;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QVariant lookup(const ParamMap& map, const QString& key)
{
    const auto it = map.find(key);
    return it == map.end() ? QVariant() : it->second;
}

} // namespace

TApliParams::TApliParams() : UserIniFileDir(GetAppDataFolder()) {}

TApliParams::~TApliParams()
{
    // Another instance may be destroyed without touching the shared one. Once the shared object
    // itself is gone, the next ApliParams call builds and loads a new one.
    if (g_params == this)
        g_params = nullptr;
}

QVariant TApliParams::GetParam(const QString& key) const
{
    const auto it = m_vList.find(key);
    return it != m_vList.end() ? it->second : lookup(m_defaultList, key);
}

void TApliParams::SetParam(const QString& key, const QVariant& value) { m_vList[key] = value; }
QVariant TApliParams::GetDefault(const QString& key) const { return lookup(m_defaultList, key); }
void TApliParams::SetDefault(const QString& key, const QVariant& value) { m_defaultList[key] = value; }
QVariant TApliParams::GetVDefault(const QString& key) const { return lookup(m_vDefaultList, key); }
void TApliParams::SetVDefault(const QString& key, const QVariant& value) { m_vDefaultList[key] = value; }

QVariant TApliParams::GetValues(const QString& section, const QString& key) const
{
    if (const TRSectionList* s = m_sectionList.Find(section)) {
        const auto it = s->ValueList.find(key);
        if (it != s->ValueList.end())
            return it->second;
    }
    // These defaults are found by key alone, so one default serves that key in every section.
    // Without one the result is an invalid QVariant.
    return lookup(m_vDefaultList, key);
}

void TApliParams::SetValues(const QString& section, const QString& key, const QVariant& value)
{
    if (key.isEmpty())
        return;
    m_sectionList.Get(section).ValueList[key] = value;
}

void TApliParams::SetValuesEx(const QString& section, const QString& key, TRegSectionType type,
                              const QVariant& value)
{
    SetSectionType(section, type);
    SetValues(section, key, value);
}

bool TApliParams::IsValue(const QString& section, const QString& key) const
{
    const TRSectionList* s = m_sectionList.Find(section);
    return s && s->ValueList.count(key) > 0;
}

TRegSectionType TApliParams::GetSectionType(const QString& section) const
{
    const TRSectionList* s = m_sectionList.Find(section);
    return s ? s->SectionType : st_CurrentUser;
}

void TApliParams::SetSectionType(const QString& section, TRegSectionType type)
{
    // The type asked for is not kept: each section counts as the current user's, even one that
    // loadFrom finds marked st_LocalMachine.
    Q_UNUSED(type);
    m_sectionList.Get(section).SectionType = st_CurrentUser;
}

void TApliParams::ReadSectionValues(const QString& section, QStringList& list) const
{
    // Appends to the caller's list without clearing it; an unknown section adds nothing.
    if (const TRSectionList* s = m_sectionList.Find(section))
        for (const auto& [key, value] : s->ValueList)
            list.append(key + QLatin1Char('=') + value.toString());
}

void TApliParams::DeleteKey(const QString& section, const QString& key)
{
    TRSectionList* s = m_sectionList.Find(section);
    if (!s)
        return;
    // Save writes values but does not erase the keys of a section, so a removed key has to leave
    // the stores here or the next load would bring it back. The registry copy goes even when the
    // INI file is in use, because Load reads both. Memory comes last, so a store that throws
    // leaves the key in place.
    const QString normal = NormalizeSectionName(section);
    if (ToIniFile) {
        auto ini = CreateRegUsers(true, normal, false);
        ini->DeleteKey(normal, key);
        ini->UpdateFile();
    }
    auto reg = CreateRegUsers(true, normal, true);
    reg->DeleteKey(normal, key);
    reg->UpdateFile();
    s->ValueList.erase(key);
}

void TApliParams::DeleteSection(const QString& section)
{
    // A section not in memory leaves the stores untouched. The stored list of section names is not
    // changed here either; Save rebuilds it from the sections that remain.
    if (!m_sectionList.Find(section))
        return;
    const QString normal = NormalizeSectionName(section);
    if (ToIniFile) {
        auto ini = CreateRegUsers(true, normal, false);
        ini->EraseSection(normal);
        ini->UpdateFile();
    }
    auto reg = CreateRegUsers(true, normal, true);
    reg->EraseSection(normal);
    reg->UpdateFile();
    // Subsections go too, but not a section that merely shares the start of
    // its name ("Print" leaves "PrintProfiles").
    m_sectionList.RemoveWithSubsections(section);
}

QStringList TApliParams::SectionNames() const
{
    QStringList names;
    for (const QString& name : m_sectionList.Names())
        names.append(SectionNameWithoutSlash(name));
    return names;
}

int TApliParams::AddHistory(const QString& fileName)
{
    // File names are case-sensitive here.
    m_history.removeAll(fileName);
    // With the old entry removed first, a reopened file moves to the front instead of appearing
    // twice: a, b, c becomes b, a, c after adding b.
    m_history.prepend(fileName);
    if (m_loadFailed)
        return 0;  // the stored history was never read: do not overwrite it
    // One store is updated here, the INI file with ToIniFile on and the registry otherwise. That
    // is the one Load reads last, and its history replaces any read before.
    auto store = CreateRegUsers(true, HistoryName, !ToIniFile);
    store->EraseSection(HistoryName);
    writeHistory(*store);
    store->UpdateFile();
    return 0;
}

void TApliParams::SetHistoryItem(int index, const QString& value)
{
    if (index >= 0 && index < m_history.size())
        m_history[index] = value;
}

void TApliParams::writeHistory(TCustomIniFile& store) const
{
    // The limit applies to what is written; the list in memory keeps its full length. Keys count
    // from 1, so the newest file is stored under "1".
    const qsizetype n = std::min<qsizetype>(m_history.size(), kMaxHistoryWritten);
    for (qsizetype i = 0; i < n; ++i)
        store.WriteString(HistoryName, QString::number(i + 1), m_history[i]);
}

void TApliParams::loadFrom(TCustomIniFile& store, bool fromFile)
{
    m_history.clear();
    for (const auto& [key, value] : store.ReadSectionPairs(HistoryName))
        m_history.append(value);

    for (const auto& [key, value] : store.ReadSectionPairs(kParams)) {
        Q_UNUSED(value);
        m_vList[key] = store.ReadString(kParams, key, lookup(m_defaultList, key).toString());
    }

    // This section is an index: its keys name the sections to read, and a stored section missing
    // from it is not loaded. Values go in through SetValues, so those of a second store overwrite
    // equal keys and leave the others.
    for (const auto& [name, typeText] : store.ReadSectionPairs(kSections)) {
        const QString normal = NormalizeSectionName(name);
        for (const auto& [key, value] : store.ReadSectionPairs(normal))
            SetValues(normal, key, value);
        bool ok = false;
        const int type = typeText.toInt(&ok);
        SetSectionType(normal, ok && type == st_LocalMachine ? st_LocalMachine : st_CurrentUser);
    }

    // These settings tell whether and where the INI file is opened, so they come from the registry
    // store alone; the copies Save puts into the file are ignored here. A missing flag takes the
    // given default, and any text other than "1" counts as off.
    if (!fromFile) {
        auto readFlag = [&](const QString& key, bool missing) {
            const QString text = store.ReadString(kParams, key, QString());
            return text.isEmpty() ? missing : text == QLatin1String("1");
        };
        m_lastPath = store.ReadString(kParams, QStringLiteral("LastPath"), QString());
        IniFileInUserAppDataFolder = readFlag(QStringLiteral("DefUserIniFile"), true);
        UserIniFileDir = store.ReadString(kParams, QStringLiteral("UserIniFileDir"), QString());
        IniFileInLocalAppDataFolder = readFlag(QStringLiteral("DefLocalIniFile"), true);
        LocalIniFileDir = store.ReadString(kParams, QStringLiteral("LocalIniFileDir"), QString());
        ToIniFile = readFlag(QStringLiteral("ToIniFile"), false);
    }
}

void TApliParams::Load(bool fromFile)
{
    if (m_isLoaded)
        return;
    try {
        auto store = CreateRegUsers(false, QString(), !fromFile);
        loadFrom(*store, fromFile);
        if (!fromFile && ToIniFile) {
            // The inner call sets m_isLoaded or m_loadFailed itself. After a failure m_isLoaded
            // must stay false, so that a later Load tries again from the start.
            Load(true);
            if (m_loadFailed)
                return;  // the INI file could not be read: the whole load failed
        }
        m_isLoaded = true;
        m_loadFailed = false;
        m_loadError.clear();
    } catch (const EAbort&) {
        // An abort gets a fixed text, the other exceptions their own message;
        // refuseAfterFailedLoad quotes it to the user.
        m_loadFailed = true;
        m_loadError = QStringLiteral("wczytywanie przerwano");
    } catch (const Exception& e) {
        m_loadFailed = true;
        m_loadError = e.message();
    } catch (const std::exception& e) {
        m_loadFailed = true;
        m_loadError = QString::fromLocal8Bit(e.what());
    }
}

void TApliParams::refuseAfterFailedLoad() const
{
    // After a failed load, memory may hold just part of the settings, and writing them out could
    // replace good stored ones. The exception leaves Save before a store is opened.
    if (m_loadFailed)
        throw Exception(QStringLiteral("Ustawienia programu nie zostały wczytane (") + m_loadError
                        + QStringLiteral("), więc nie zostaną zapisane, by nie zatrzeć zapamiętanych ustawień."));
}

void TApliParams::Save(bool toFile)
{
    refuseAfterFailedLoad();
    auto store = CreateRegUsers(true, QString(), !toFile);
    // loadFrom takes over the whole section, so m_vList can hold old copies of LastPath, ToIniFile
    // and the folder settings. The writes from the members further down must come after this loop
    // for the current values to win.
    for (const auto& [key, value] : m_vList)
        store->WriteString(kParams, key, value.toString());

    // Erased first, or a history that became shorter would leave its old higher numbers behind.
    store->EraseSection(HistoryName);
    writeHistory(*store);

    // With ToIniFile on, the registry pass skips both the section index and the section values;
    // the file pass writes them. With it off, the registry gets everything in one pass.
    if (!ToIniFile || toFile) {
        store->EraseSection(kSections);
        for (const auto& [name, section] : m_sectionList.List)
            store->WriteString(kSections, SectionNameWithoutSlash(name), QStringLiteral("0"));
    }
    if (!(ToIniFile && !toFile)) {
        for (const auto& [name, section] : m_sectionList.List)
            for (const auto& [key, value] : section->ValueList)
                store->WriteString(name, key, value.toString());
    }

    m_lastPath = ProgramFilePath();
    store->WriteString(kParams, QStringLiteral("LastPath"), m_lastPath);
    store->WriteString(kParams, QStringLiteral("AppName"), QCoreApplication::applicationName());
    store->WriteString(kParams, QStringLiteral("ToIniFile"), flag(ToIniFile));
    store->WriteString(kParams, QStringLiteral("DefUserIniFile"), flag(IniFileInUserAppDataFolder));
    store->WriteString(kParams, QStringLiteral("UserIniFileDir"), UserIniFileDir);
    store->WriteString(kParams, QStringLiteral("DefLocalIniFile"), flag(IniFileInLocalAppDataFolder));
    store->WriteString(kParams, QStringLiteral("LocalIniFileDir"), LocalIniFileDir);
    store->UpdateFile();

    // The second pass has toFile set, so the recursion ends there.
    if (!toFile && ToIniFile)
        Save(true);
}

void TApliParams::Clear()
{
    m_history.clear();
    m_sectionList.Clear();
    m_vList.clear();
    m_defaultList.clear();
    m_vDefaultList.clear();
    // Allows another Load, but the defaults are gone too and must be set again first if loadFrom
    // is to use them. m_loadFailed stays as it is, so clearing does not lift the block on Save.
    m_isLoaded = false;
}

QString TApliParams::productFileName() const
{
    return m_productName.isEmpty() ? QFileInfo(ProgramFilePath()).completeBaseName() : m_productName;
}

QString TApliParams::GetUserIniFileName() const { return productFileName() + QStringLiteral(".user.ini"); }
QString TApliParams::GetLocalIniFileName() const { return productFileName() + QStringLiteral(".local.ini"); }

QString TApliParams::UserIniFilePath() const
{
    // "ORVPI/" is appended directly, so GetAppDataFolder has to return a path that ends in a
    // separator.
    return IniFileInUserAppDataFolder ? GetAppDataFolder() + QStringLiteral("ORVPI/") + GetUserIniFileName()
                                      : DirWithBackslash(UserIniFileDir) + GetUserIniFileName();
}

QString TApliParams::LocalIniFilePath() const
{
    return IniFileInLocalAppDataFolder ? GetCommonAppDataFolder() + QStringLiteral("ORVPI/") + GetLocalIniFileName()
                                       : DirWithBackslash(LocalIniFileDir) + GetLocalIniFileName();
}

namespace {

std::unique_ptr<TCustomIniFile> openStore(const QString& iniPath, bool useRegistry, const QString& registryFile,
                                          const QString& rootName, bool toWrite)
{
    // The INI file's folder is created when missing, also for reading. If that fails, control
    // falls through to the registry file, so the caller gets a store either way. The two differ in
    // encoding: Cp1250 for the INI file, UTF-8 for the registry file.
    if (!useRegistry) {
        const QString folder = QFileInfo(iniPath).absolutePath();
        if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
            return std::make_unique<TKeyStoreIniFile>(iniPath, QString(), toWrite, TextEncoding::Cp1250, false);
    }
    return std::make_unique<TKeyStoreIniFile>(registryFile, rootName, toWrite, TextEncoding::Utf8, true);
}

} // namespace

std::unique_ptr<TCustomIniFile> TApliParams::CreateRegUsers(bool toWrite, const QString& section, bool toReg) const
{
    Q_UNUSED(section);
    // The registry store also serves a request for the INI file when no folder is configured for
    // it: the user data folder is switched off and UserIniFileDir is empty.
    const bool useRegistry = toReg || (UserIniFileDir.isEmpty() && !IniFileInUserAppDataFolder);
    return openStore(UserIniFilePath(), useRegistry, GetUserKeyStoreFile(), RootName(), toWrite);
}

std::unique_ptr<TCustomIniFile> TApliParams::CreateRegMachine(bool toWrite, const QString& section,
                                                              bool toReg) const
{
    Q_UNUSED(section);
    const bool useRegistry = toReg || (LocalIniFileDir.isEmpty() && !IniFileInLocalAppDataFolder);
    return openStore(LocalIniFilePath(), useRegistry, GetMachineKeyStoreFile(), RootName(), toWrite);
}

std::unique_ptr<TCustomIniFile> TApliParams::CreateReg(bool toWrite, const QString& section, TRegSectionType type,
                                                       bool toReg) const
{
    return type == st_LocalMachine ? CreateRegMachine(toWrite, section, toReg)
                                   : CreateRegUsers(toWrite, section, toReg);
}

QString TApliParams::FullKeyName(const QString& section) const
{
    return RootName() + QLatin1Char('\\') + NormalizeSectionName(section);
}

void TApliParams::SetKeyName(const QString& name)
{
    m_keyName = name.endsWith(QLatin1Char('\\')) ? name : name + QLatin1Char('\\');
}

TApliParams& ApliParams()
{
    if (!g_params) {
        auto params = std::make_unique<TApliParams>();
        params->AutoSave = true;
        params->SetKeyName(QStringLiteral("Software\\ORVPI\\"));
        // The first name that is not empty wins: edition, application, then the program file
        // without its extension. It becomes the stem of both INI file names.
        QString product = QString::fromLatin1(kEditionName);
        if (product.isEmpty())
            product = QCoreApplication::applicationName();
        if (product.isEmpty())
            product = QFileInfo(ProgramFilePath()).completeBaseName();
        params->SetProductName(product);
        // The free list takes ownership and g_params merely points to the object. It is set before
        // Load, so a call to ApliParams during loading gets this object instead of creating a
        // second one.
        g_params = AddToFreeList(std::move(params));
        g_params->Load(false);
    }
    return *g_params;
}

bool SaveApliParamsAtExit()
{
    // Checks g_params directly, because ApliParams() would create and load the settings just to
    // save them at exit. Having nothing to save counts as success; false means that saving failed
    // and the user has seen the message, which includes the refusal after a failed load.
    if (!g_params || !g_params->AutoSave)
        return true;
    try {
        g_params->Save(false);
        return true;
    } catch (const Exception& e) {
        ShowMessageText(e.message(), mb::IconError);
        return false;
    }
}

} // namespace orv
