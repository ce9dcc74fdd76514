/*
 * Tests the ini file class, from reading and writing values to what happens when a file cannot be
 * opened or saved. Handles opened on one path share a store in memory. Changes collect there and
 * reach the disk when the last handle closes, on Flush, or after each change when SaveChange is
 * set. Instances made with CreateStrings work on text alone, which suits the tests of parsing and
 * formatting. Most file cases therefore put a handle in an inner block, so that its destructor has
 * run before the file is read back. Messages to the user are caught by scripted prompts, which
 * record them and return prepared answers.
 */
#include "foundation/errors/errors.h"
#include "foundation/settings/inicache.h"
#include "foundation/settings/inifile.h"
#include "foundation/settings/iniio.h"
#include "foundation/platform/scriptedprompts.h"

#include "testfiles.h"
#include "xdgsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orv;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return sandbox.sub(name); }
    XdgSandbox sandbox;
    ScriptedPrompts prompts;
};

} // namespace

// Adds a parameter to the sandbox fixture; TestWithParam would bring in the test base class a
// second time.
class IniEncodingTest : public IniFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IniEncodingTest, ReadsValuesAndWritesTheFileBackUnchanged)
{
    const QString fixture = QStringLiteral(FIXTURE_DIR "/") + QString::fromLatin1(GetParam());
    // The fixture is copied byte for byte into the sandbox, because the test writes to the file it
    // opens.
    const QByteArray original = readAll(fixture);
    ASSERT_FALSE(original.isEmpty());
    const QString path = file(QStringLiteral("copy.ini"));
    writeAll(path, original);
    {
        TIniFile ini(path);
        // Section and key are given in a different letter case than in the next line, and must be
        // found all the same.
        EXPECT_EQ(ini.ReadString(QStringLiteral("dane"), QStringLiteral("NAZWISKO")), QStringLiteral("Żółć"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Dane"), QStringLiteral("Miasto")), QStringLiteral("Łódź"));
        // The value has an equals sign of its own: a line is split at the first one, and the rest
        // belongs to the value.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Inne"), QStringLiteral("Klucz")), QStringLiteral("wartość=z równaniem"));
        // Change and change back, so the close really writes.
        ini.WriteString(QStringLiteral("Dane"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
        ini.WriteString(QStringLiteral("Dane"), QStringLiteral("Miasto"), QStringLiteral("Łódź"));
    }
    // Equal bytes mean that the encoding, any byte order mark and the line layout all survived the
    // rewrite.
    EXPECT_EQ(readAll(path), original);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IniEncodingTest,
                         ::testing::Values("ini-utf8.ini", "ini-utf16le.ini", "ini-utf16be.ini", "ini-cp1250.ini"),
                         [](const auto& info) {
                             // Cuts the four characters of the prefix and the four of the
                             // extension. GoogleTest allows no dash or dot in a test name, so the
                             // whole file name could not be used.
                             std::string name = info.param;
                             return name.substr(4, name.size() - 8);  // "ini-utf8.ini" -> "utf8"
                         });

TEST_F(IniFileTest, WritesSectionsSortedAndKeepsLineOrderAndFirstPositionOfARepeatedKey)
{
    const QString path = file(QStringLiteral("order.ini"));
    // The key z comes twice and b has a second block. The last value of z wins but stays in the
    // first position, giving z=3 and then a=2, and the second [b] block is ignored as a whole.
    writeAll(path, "[b]\nz=1\na=2\nz=3\n[A]\nk=v\n[b]\nlost=1\n");
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QStringLiteral("z")), QStringLiteral("3"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QStringLiteral("lost"), QStringLiteral("-")), QStringLiteral("-"));
        // This change makes the close write the file, which is how the sorted sections and the new
        // line ends become visible.
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k2"), QStringLiteral("w"));
    }
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nk=v\r\nk2=w\r\n\r\n[b]\r\nz=3\r\na=2\r\n\r\n"));
}

TEST_F(IniFileTest, DeletedKeyLeavesAnEmptyLineThatTheNextReadDrops)
{
    const QString path = file(QStringLiteral("del.ini"));
    writeAll(path, "[S]\r\na=1\r\nb=2\r\n");
    {
        TIniFile ini(path);
        ini.DeleteKey(QStringLiteral("S"), QStringLiteral("a"));
        // The count is of lines, not of keys: the emptied line still counts until the file is read
        // again.
        EXPECT_EQ(ini.SectionCount(QStringLiteral("S")), 2);
    }
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\n\r\nb=2\r\n\r\n"));
    TIniFile again(path);
    EXPECT_EQ(again.SectionCount(QStringLiteral("S")), 1);
    EXPECT_EQ(again.LineSection(QStringLiteral("S"), 0), QStringLiteral("b=2"));
}

TEST_F(IniFileTest, HandlesShareOneStoreAndTheLastCloseWritesOnce)
{
    const QString path = file(QStringLiteral("shared.ini"));
    auto first = std::make_unique<TIniFile>(path);
    // The extra dot in the path names the same file. The store is found by the resolved path, so
    // both handles must see each other's changes.
    auto second = std::make_unique<TIniFile>(sandbox.path() + QStringLiteral("/./shared.ini"));
    first->WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    EXPECT_EQ(second->ReadString(QStringLiteral("s"), QStringLiteral("K")), QStringLiteral("1"));
    first.reset();
    // Closing the first handle must not write while another one is still open on the same store.
    EXPECT_FALSE(QFileInfo::exists(path));
    second.reset();
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk=1\r\n\r\n"));
    EXPECT_EQ(tPlikiIni::Instance().OpenCount(), 0);
}

TEST_F(IniFileTest, ReopeningWithDiscardRewritesTheFileOnlyWhenSomethingIsWritten)
{
    const QString path = file(QStringLiteral("discard.ini"));
    writeAll(path, "[S]\r\nk=1\r\n\r\n");
    {
        TIniFile first(path);
        // Discard empties the store that the first handle already has open, but does not mark it
        // as changed. Closing both handles therefore leaves the file as it was.
        TIniFile second(path, iniflag::Discard);
        EXPECT_TRUE(second.ReadString(QStringLiteral("S"), QStringLiteral("k")).isEmpty());
    }
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk=1\r\n\r\n"));
    {
        TIniFile first(path);
        TIniFile second(path, iniflag::Discard);
        // This write marks the emptied store as changed, so the close replaces the whole file and
        // section S is gone.
        second.WriteString(QStringLiteral("T"), QStringLiteral("n"), QStringLiteral("2"));
    }
    EXPECT_EQ(readAll(path), QByteArray("[T]\r\nn=2\r\n\r\n"));
}

TEST_F(IniFileTest, NoAutoWriteFlagWritesOnlyOnFlush)
{
    const QString path = file(QStringLiteral("flag8.ini"));
    {
        TIniFile ini(path, iniflag::NoAutoWrite);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        TIniFile ini(path, iniflag::NoAutoWrite);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
        // Flush writes at once in spite of the flag, which holds back only the write on closing.
        EXPECT_TRUE(ini.Flush());
    }
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk=2\r\n\r\n"));
}

TEST_F(IniFileTest, WritingAnEqualValueDoesNotRewriteTheFile)
{
    const QString path = file(QStringLiteral("same.ini"));
    writeAll(path, "[S]\nk=1\n");  // LF only: a rewrite would show as CR LF
    {
        TIniFile ini(path);
        ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1"));
    }
    EXPECT_EQ(readAll(path), QByteArray("[S]\nk=1\n"));
}

TEST_F(IniFileTest, RenameSectionTakesTheNewHeaderOrMergesIntoAnExistingSection)
{
    auto ini = TIniFile::CreateStrings({QStringLiteral("[Old]"), QStringLiteral("a=1"), QStringLiteral("[Other]"),
                                        QStringLiteral("a=9"), QStringLiteral("b=2")});
    // A free name just replaces the header: the section keeps its place and its lines. The empty
    // line in the result comes from GetStringList, not from the input.
    ini->RenameSection(QStringLiteral("Old"), QStringLiteral("New"));
    QStringList text;
    ini->GetStringList(text);
    EXPECT_EQ(text, QStringList({"[New]", "a=1", "", "[Other]", "a=9", "b=2"}));
    EXPECT_EQ(ini->ReadString(QStringLiteral("new"), QStringLiteral("a")), QStringLiteral("1"));

    // The target name exists, apart from its letter case, so the lines are merged. The renamed
    // section's a=1 replaces a=9, while b=2, which it lacks, stays.
    ini->RenameSection(QStringLiteral("New"), QStringLiteral("other"));
    QStringList merged;
    ini->ReadSectionValues(QStringLiteral("Other"), merged);
    EXPECT_EQ(merged, QStringList({"a=1", "b=2"}));
    EXPECT_FALSE(ini->SectionExists(QStringLiteral("New")));

    // A change of letter case alone must not merge the section into itself.
    ini->RenameSection(QStringLiteral("Other"), QStringLiteral("OTHER"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("other"), QStringLiteral("b")), QStringLiteral("2"));
}

// Both instances use the same section and key, so content shared between them, as it is between
// handles of one file, would show up as a wrong value.
TEST_F(IniFileTest, StringListInstancesKeepTheirOwnContent)
{
    auto a = TIniFile::CreateStrings({QStringLiteral("[S]"), QStringLiteral("k=a")});
    auto b = TIniFile::CreateStrings({QStringLiteral("[S]"), QStringLiteral("k=b")});
    EXPECT_EQ(a->ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("a"));
    EXPECT_EQ(b->ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("b"));
}

// One text to be read as an integer; the name becomes the test's name, so it may hold only
// letters, digits and underscores.
struct IntCase {
    const char* name;
    const char* text;
    int expected;
};

class IniReadIntegerTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniReadIntegerTest, ReadsDecimalHexOrTheDefault)
{
    auto ini = TIniFile::CreateStrings({QStringLiteral("[S]"), QStringLiteral("k=") + QString::fromLatin1(GetParam().text)});
    // The default of -7 is no result of a valid text in the table, so getting it back means that
    // the text was refused, not read as zero.
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("S"), QStringLiteral("k"), -7), GetParam().expected);
}

// The text 99999999999 does not fit into 32 bits and gives the default, not a cut-off number. The
// lowest int is written as a subtraction because 2147483648 alone does not fit an int: its
// negative would have a wider type than the field it initialises.
INSTANTIATE_TEST_SUITE_P(Texts, IniReadIntegerTest,
                         ::testing::Values(IntCase{"hex_0x1F", "0x1F", 31}, IntCase{"hex_0X10", "0X10", 16},
                                           IntCase{"bare_0x", "0x", -7}, IntCase{"digits_then_letter", "12a", -7},
                                           IntCase{"negative", "-42", -42}, IntCase{"dollar_hex", "$FF", 255},
                                           IntCase{"empty", "", -7}, IntCase{"beyond_32_bits", "99999999999", -7},
                                           IntCase{"bad_hex", "0xZZ", -7},
                                           // The platform's conversion also reads "x" as hexadecimal.
                                           IntCase{"x_hex", "x1F", 31}, IntCase{"negative_dollar_hex", "-$10", -16},
                                           IntCase{"lowest", "-2147483648", -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniTypedKeys, FloatsBoolsAndTheirTextForms)
{
    // The number has a space between the thousands and a comma before the decimals, and must be
    // read as 1234.5. The bool is 2 to show that a number other than 1 also counts as true.
    auto ini = TIniFile::CreateStrings({QStringLiteral("[S]"), QStringLiteral("f=1 234,5"), QStringLiteral("b=2")});
    EXPECT_DOUBLE_EQ(ini->ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(ini->ReadFloat(QStringLiteral("S"), QStringLiteral("missing"), 0.25), 0.25);
    EXPECT_TRUE(ini->ReadBool(QStringLiteral("S"), QStringLiteral("b"), false));
    EXPECT_TRUE(ini->ReadBool(QStringLiteral("S"), QStringLiteral("missing"), true));

    ini->WriteFloat(QStringLiteral("S"), QStringLiteral("pi"), 3.14159, 2);
    EXPECT_EQ(ini->ReadString(QStringLiteral("S"), QStringLiteral("pi")), QStringLiteral("3.14"));
    // Without a number of decimals the value is written in scientific form: one digit, fourteen
    // decimals and a four-digit exponent. A positive number has a space where the minus sign would
    // be.
    ini->WriteFloat(QStringLiteral("S"), QStringLiteral("sci"), 3.14159);
    EXPECT_EQ(ini->ReadString(QStringLiteral("S"), QStringLiteral("sci")), QStringLiteral(" 3.14159000000000E+0000"));
    EXPECT_EQ(iniScientificText(-0.00125), QStringLiteral("-1.25000000000000E-0003"));
    ini->WriteBool(QStringLiteral("S"), QStringLiteral("t"), true);
    EXPECT_EQ(ini->ReadString(QStringLiteral("S"), QStringLiteral("t")), QStringLiteral("1"));
}

TEST(IniRecords, WriteAndReadBackTabSeparatedValues)
{
    auto ini = TIniFile::CreateStrings({});
    // A TAB follows each value, the last one too, and true is written as 1.
    ini->WriteRecord(QStringLiteral("R"), QStringLiteral("x"), {QVariant(5), QVariant(true), QVariant(QStringLiteral("abc"))});
    EXPECT_EQ(ini->ReadString(QStringLiteral("R"), QStringLiteral("x")), QStringLiteral("5\t1\tabc\t"));

    // The caller has to give the list its size beforehand: there must be a place for each kind
    // that is read. Two places for three kinds throw below.
    QVariantList values(3);
    ini->ReadRecord(QStringLiteral("R"), QStringLiteral("x"), {RecordKind::Integer, RecordKind::Boolean, RecordKind::String},
                    values);
    EXPECT_EQ(values[0].toInt(), 5);
    EXPECT_TRUE(values[1].toBool());
    EXPECT_EQ(values[2].toString(), QStringLiteral("abc"));

    QVariantList tooFew(2);
    EXPECT_THROW(ini->ReadRecord(QStringLiteral("R"), QStringLiteral("x"),
                                 {RecordKind::Integer, RecordKind::Boolean, RecordKind::String}, tooFew),
                 Exception);

    // Without a TAB the rest stays and every further entry gets it again.
    ini->WriteString(QStringLiteral("R"), QStringLiteral("y"), QStringLiteral("7"));
    QVariantList again(2);
    ini->ReadRecord(QStringLiteral("R"), QStringLiteral("y"), {RecordKind::Integer, RecordKind::Integer}, again);
    EXPECT_EQ(again[0].toInt(), 7);
    EXPECT_EQ(again[1].toInt(), 7);

    // With its closing TAB the record has 301 characters, and it is cut to 255 when written.
    ini->WriteRecord(QStringLiteral("R"), QStringLiteral("long"), {QVariant(QString(300, QLatin1Char('a')))});
    EXPECT_EQ(ini->ReadString(QStringLiteral("R"), QStringLiteral("long")).size(), 255);
}

TEST(IniSubFiles, SelectedSubFilePrefixesSectionNames)
{
    auto ini = TIniFile::CreateStrings({QStringLiteral("[Plain]"), QStringLiteral("p=1")});
    ini->SelectSubFile(QStringLiteral("Stary"));
    // While a sub-file is selected, its upper-case name is put in front of the section name. Dane
    // is thus stored as [STARY]Dane, the name seen further down in the saved lines.
    ini->WriteString(QStringLiteral("Dane"), QStringLiteral("k"), QStringLiteral("v"));
    QStringList names;
    // The list shows the sub-file's own view: the prefix is removed and Plain, which lies outside,
    // is left out.
    ini->ReadSections(names);
    EXPECT_EQ(names, QStringList({"Dane"}));
    EXPECT_EQ(ini->SubFileName(), QStringLiteral("STARY"));

    // With no sub-file selected the full stored names appear. SaveToStrings puts no empty line
    // between sections, unlike GetStringList.
    ini->SelectSubFile(QString());
    QStringList lines;
    ini->SaveToStrings(lines);
    EXPECT_EQ(lines, QStringList({"[Plain]", "p=1", "[[STARY]Dane]", "k=v"}));

    auto other = TIniFile::CreateStrings({});
    // The copy drops the prefix, so the target gets a plain Dane section. The name is given in
    // lower case and still matches, and the source is left with no sub-file selected.
    ini->SaveSubFile(*other, QStringLiteral("stary"));
    EXPECT_EQ(other->ReadString(QStringLiteral("Dane"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_TRUE(ini->SubFileName().isEmpty());
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenGoesToAPrivateTemporaryFile)
{
    // The timing applies to the whole process, so it is put back at the end of the test.
    setIniTiming({0, 0});
    // A folder that does not exist: the atomic write cannot even start.
    const QString path = file(QStringLiteral("missing-folder/x.ini"));
    auto ini = std::make_unique<TIniFile>(path, iniflag::NoAutoWrite);
    ini->WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    // The result tells whether the requested file was written. It is false here although the text
    // does reach a temporary file.
    EXPECT_FALSE(ini->Flush());
    // Two messages are expected: first that the file cannot be saved, then the new name for the
    // user to note down.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Program nie może zapisać pliku: ") + path
                                         + QStringLiteral(" ! \nPlik zostanie zapisany po inną nazwą w katalogu tymczasowym. "));
    EXPECT_FALSE(prompts.shown[0].ownedByActiveWindow);
    EXPECT_EQ(prompts.shown[1].caption, QStringLiteral("Proszę zanotować: "));

    const QString text = prompts.shown[1].text;
    const QString prefix = QStringLiteral("Nowa nazwa pliku: ");
    // Takes the path out of the message, between the prefix and the space and full stop that end
    // its line. The position is counted from the start of the text, so the length is that position
    // less the prefix.
    const QString temp = text.mid(prefix.size(), text.indexOf(QStringLiteral(" .\n")) - prefix.size());
    EXPECT_TRUE(temp.startsWith(sandbox.sub(QStringLiteral("tmp/"))));
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("fri")));
    EXPECT_EQ(readAll(temp), QByteArray("[S]\r\nk=1\r\n\r\n"));
    // Settings may be private, so neither the temporary file nor the folder it lies in may give
    // rights to the group or to others. The owner must still be able to read the file.
    const auto groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                              | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(temp).permissions() & groupOrOther, 0);
    EXPECT_TRUE(QFileInfo(temp).permissions() & QFile::ReadOwner);
    EXPECT_EQ(QFileInfo(QFileInfo(temp).path()).permissions() & groupOrOther, 0);
    setIniTiming({});
}

TEST_F(IniFileTest, TextThatCouldNotBeSavedAnywhereIsKeptForTheNextOpen)
{
    setIniTiming({0, 0});
    const QString path = file(QStringLiteral("missing-folder/x.ini"));
    // No temporary folder either: a file stands where it should be.
    QDir(sandbox.sub(QStringLiteral("tmp"))).removeRecursively();
    writeAll(sandbox.sub(QStringLiteral("tmp")), "not a folder");
    {
        TIniFile ini(path);
        // The failing write happens when the handle closes at the end of this block, where no
        // caller is left to get a result. The text is therefore kept in memory under its path.
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    }
    ASSERT_FALSE(prompts.shown.isEmpty()) << "the user hears that the text was not saved";
    // The flags also carry the buttons, so the mask picks out the icon before it is compared.
    EXPECT_EQ(prompts.shown.last().flags & mb::IconMask, mb::IconError);

    // Once the folder is there, the same text is saved.
    QDir().mkpath(file(QStringLiteral("missing-folder")));
    {
        TIniFile again(path);
        // The file does not exist yet at this point, so the value can only come from the text that
        // was kept.
        EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    }
    // Nothing was changed through the second handle: the kept text itself still counts as unsaved,
    // and so the close writes it.
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk=1\r\n\r\n"));
    EXPECT_EQ(tPlikiIni::Instance().OpenCount(), 0);
    setIniTiming({});
}

TEST_F(IniFileTest, LockedFileAsksUntilTheUserGivesUp)
{
    setIniTiming({0, 0});
    // A socket file exists but cannot be opened for reading.
    const QString path = file(QStringLiteral("locked.ini"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The system call takes the path as bytes in the file system's encoding, not as a QString.
    const QByteArray native = QFile::encodeName(path);
    // The name must be shorter than the array so that a closing zero still fits; the array was
    // zeroed when the address was set up.
    if (static_cast<size_t>(native.size()) >= sizeof addr.sun_path) {
        ::close(fd);
        GTEST_SKIP() << "temporary path too long for a socket name";
    }
    std::memcpy(addr.sun_path, native.constData(), native.size());
    // Binding the socket is what creates the file at this path.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // Ok leads to another try, which fails again and asks again; Cancel then ends the opening with
    // EAbort. That makes two messages in all.
    prompts.answer(id::Ok);
    prompts.answer(id::Cancel);
    EXPECT_THROW(TIniFile ini(path), EAbort);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Zbiór ") + path + QStringLiteral(" jest chwilowo zablokowany.\nNależy czekać ..."));
    EXPECT_EQ(prompts.shown[0].flags & mb::ButtonMask, mb::OkCancel);
    // An open that was given up must not leave a store behind in the shared list.
    EXPECT_EQ(tPlikiIni::Instance().OpenCount(), 0);
    ::close(fd);
    setIniTiming({});
}

TEST_F(IniFileTest, TextThatCodePage1250CannotHoldIsWrittenAsUtf8WithAMark)
{
    const QString path = file(QStringLiteral("wide.ini"));
    {
        TIniFile ini(path);
        // A new file is normally written in code page 1250, which has no Japanese characters. The
        // whole file changes to UTF-8 then, rather than losing the two letters.
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("日本"));
    }
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF[S]\r\nk=\xE6\x97\xA5\xE6\x9C\xAC\r\n\r\n"));
    // The byte order mark is what tells this second open that the file is not in code page 1250.
    TIniFile again(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("日本"));
}

TEST_F(IniFileTest, AFolderInPlaceOfTheFileIsAnOpenError)
{
    QDir().mkpath(file(QStringLiteral("adir.ini")));
    // The exception is caught by hand because the test needs its message as well as its type.
    try {
        TIniFile ini(file(QStringLiteral("adir.ini")));
        FAIL() << "opened a folder";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Błąd otwarcia pliku: ")));
    }
}

TEST(IniSections, CopyFindAndClearWithinASubFile)
{
    auto source = TIniFile::CreateStrings({QStringLiteral("[Osoba]"), QStringLiteral("Imie=Jan"),
                                           QStringLiteral("[Firma]"), QStringLiteral("Nip=1"),
                                           QStringLiteral("Imie=Firma")});
    auto target = TIniFile::CreateStrings({QStringLiteral("[Dane]"), QStringLiteral("Stare=1")});
    // The section is found in the source in spite of the small letter. Its lines are added to
    // those already in Dane, so Stare=1 stays in front.
    target->CopySection(QStringLiteral("Dane"), source.get(), QStringLiteral("osoba"));
    QStringList dane;
    target->ReadSectionValues(QStringLiteral("Dane"), dane);
    EXPECT_EQ(dane, QStringList({"Stare=1", "Imie=Jan"}));

    // All sections of the source come in under the prefix [ZRODLO], so they cannot collide with
    // sections of the target.
    target->LoadSubFile(*source, QStringLiteral("Zrodlo"));
    QStringList found;
    // The search is for a key, not for a value or a section name. Firma is found because it has a
    // key Imie, and the result is sorted by the full name.
    target->FindSections(QStringLiteral("imie"), found);
    EXPECT_EQ(found, QStringList({"Dane", "[ZRODLO]Firma", "[ZRODLO]Osoba"}));
    target->SelectSubFile(QStringLiteral("zrodlo"));
    found.clear();
    target->FindSections(QStringLiteral("Imie"), found);
    EXPECT_EQ(found, QStringList({"Firma", "Osoba"}));
    EXPECT_EQ(target->ReadString(QStringLiteral("Firma"), QStringLiteral("Nip")), QStringLiteral("1"));

    // Clearing a sub-file leaves the other sections alone.
    target->Clear();
    // Back to the whole file: Dane must still be there, because Clear worked within the selected
    // sub-file.
    target->SelectSubFile(QString());
    QStringList names;
    target->ReadSections(names);
    EXPECT_EQ(names, QStringList({"Dane"}));
}

TEST_F(IniFileTest, SaveChangeWritesAfterEveryChangeAndReloadRereadsTheFile)
{
    const QString path = file(QStringLiteral("savechange.ini"));
    TIniFile ini(path, iniflag::NoAutoWrite);
    // Each change is now written at once, although NoAutoWrite holds back the write on closing.
    // That is why the file can be checked while the handle is still open.
    ini.SaveChange = true;
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("n"), 5);
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nn=5\r\n\r\n"));
    // The file is changed behind the handle's back. Reads are answered from memory and still give
    // 5, until Reload throws that content away and takes 6 from the disk.
    writeAll(path, "[S]\r\nn=6\r\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 0), 5);
    ini.Reload();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 0), 6);
    EXPECT_FALSE(ini.NoFile());
}
