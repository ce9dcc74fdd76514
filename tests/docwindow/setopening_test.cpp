// Opening a set with several documents of one form: each document gets the
// form as a document of its own would, whether it reads or not.
#include "settest.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/picturemanager.h"

using namespace orv;
using namespace orv::test;

namespace {

struct SetOpeningTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    QString def = tmp.path(QStringLiteral("defs/X_1.AFDef"));

    // The temporary folder starts empty, so defs has to be made first. It is the definition folder
    // of the settings as well, which is how a set that names only the symbol X_1 finds this file.
    void writeDefinition(const QStringList& layout)
    {
        QDir().mkpath(tmp.path(QStringLiteral("defs")));
        writeFile(def, container({block(layoutHeader(QStringLiteral("X_1")), layout)}));
    }

    // Documents of form X_1 with box 10 holding the given texts.
    static QStringList setText(const QStringList& values)
    {
        QStringList text;
        for (const QString& v : values)
            text << QStringLiteral("[BEGINDATA]") << QStringLiteral("[Files]") << QStringLiteral("ProjectSymbol=X_1")
                 << QStringLiteral("DedicationId=ZEZNIK2014NG_2_0") << QStringLiteral("[FormulData]")
                 << QStringLiteral("10=") + v << QStringLiteral("[ENDDATA]");
        return text;
    }
};

// Keeps the order of the field list, so comparing two results checks the order of the boxes as
// well as their names.
QStringList boxNames(const TFormulData* d)
{
    QStringList names;
    for (const auto& [name, box] : d->GetFieldList())
        names << name;
    return names;
}

// The number of uses the picture manager counts for a picture; the tests read from it how many
// separate copies of the form's elements exist.
int pictureUses(const char* name) { return PictureManager().RecByName(QString::fromLatin1(name)).UserCount; }

} // namespace

TEST_F(SetOpeningTest, DocumentsOfOneFormShareItsElementsButHaveTheirOwnBoxes)
{
    // The picture is added to the layout only to be counted. Each separate copy of the elements
    // holds one use of it, so the count reveals copying that the boxes would not show.
    writeDefinition(tinyLayout(QStringLiteral("X_1")) +
                    QStringList{QStringLiteral("[RYSUNEK]"), QStringLiteral("NAZWA=znak_zestawu"),
                                QStringLiteral("RODZAJ=0"), QStringLiteral("DANE=CAFE"), QStringLiteral("NRSTR=1"),
                                QStringLiteral("*")});
    TFrame_FormulWindow single;
    const TFormulData* alone = single.LoadProject(def, nullptr, false, false, false);
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(pictureUses("znak_zestawu"), 1);

    // This second frame opens while the first still holds the form, so sharing is checked across
    // sets and not only within one.
    TFrame_FormulWindow frame;
    QStringList lines = setText({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_TRUE(frame.LoadData(QString(), false, &lines, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 3);
    // The documents of both sets hold the form's elements once: one use
    // of its picture.
    EXPECT_EQ(pictureUses("znak_zestawu"), 1);
    for (int i = 0; i < 3; ++i) {
        const TFormulData* d = frame.Document(i);
        EXPECT_EQ(boxNames(d), boxNames(alone));
        ASSERT_EQ(d->ElementList.Count(), alone->ElementList.Count());
        EXPECT_EQ(d->PageCount(), alone->PageCount());
        for (int e = 0; e < d->ElementList.Count(); ++e) {
            const TSourceElement* mine = d->ElementList[e];
            const TSourceElement* ref = alone->ElementList[e];
            EXPECT_EQ(mine->Kind(), ref->Kind());
            EXPECT_EQ(mine->Symbol, ref->Symbol);
            EXPECT_EQ(mine->p1(), ref->p1());
            EXPECT_EQ(mine->p2(), ref->p2());
            EXPECT_EQ(mine->PictureName, ref->PictureName);
            // This is the real claim: the very same object, not an equal one. The comparisons of
            // single members before it would tell what differs if it failed.
            EXPECT_EQ(mine, ref);
            for (int j = 0; j < i; ++j)
                EXPECT_EQ(mine, frame.Document(j)->ElementList[e]);
        }
        EXPECT_TRUE(d->Err.Count() == 0) << d->Err.ErrorText(0).toStdString();
    }
    // The elements are shared but the boxes must not be, or the value of the last document would
    // replace those of the others.
    EXPECT_NE(frame.Document(0)->GetField_(QStringLiteral("10"), QString()),
              frame.Document(1)->GetField_(QStringLiteral("10"), QString()));
    EXPECT_EQ(frame.Document(0)->GetField_(QStringLiteral("10"), QString())->ValueText(), QStringLiteral("A"));
    EXPECT_EQ(frame.Document(2)->GetField_(QStringLiteral("10"), QString())->ValueText(), QStringLiteral("C"));
    // A document that takes more layout text gets its own copy first; the
    // others keep the shared elements.
    TFormulData* grown = frame.Document(1);
    TFormulField* box10 = grown->GetField_(QStringLiteral("10"), QString());
    // Kept from before the change, to be compared by address with what the box points to
    // afterwards.
    const TSourceElement* shared = box10->Source();
    // Adds a third box, 30, to this document alone, so its list must be one element longer than
    // that of the form.
    grown->AddStrings({QStringLiteral("[POLE]"), QStringLiteral("NRSTR=1"), QStringLiteral("NRP=30"),
                       QStringLiteral("TYPPOLA=1"), QStringLiteral("P1.X=100"), QStringLiteral("P1.Y=300"),
                       QStringLiteral("SZER=300"), QStringLiteral("WYS=40"), QStringLiteral("*")},
                      fft_DIG, 1);
    EXPECT_EQ(grown->ElementList.Count(), alone->ElementList.Count() + 1);
    EXPECT_EQ(frame.Document(0)->ElementList.Count(), alone->ElementList.Count());
    // Box 10 existed before the copy was made, so it has to be moved over to the copied element.
    // Otherwise it would go on reading the shared one while its document holds another.
    EXPECT_NE(box10->Source(), shared);
    EXPECT_EQ(box10->Source(), grown->ElementList.ElementBySymbol(QStringLiteral("10")));
    EXPECT_EQ(pictureUses("znak_zestawu"), 2) << "the copy takes a use of its own";
    EXPECT_EQ(frame.Document(0)->GetField_(QStringLiteral("10"), QString())->Source(), shared);
    // Removing the three documents gives back the use held by the copy, so the count goes from 2
    // to 1. The remaining use is that of the shared elements, which the first frame still holds.
    frame.RemoveFormuls();
    EXPECT_EQ(pictureUses("znak_zestawu"), 1);
}

TEST_F(SetOpeningTest, LayoutThatDoesNotReadFailsForEveryDocumentAlike)
{
    QStringList layout = tinyLayout(QStringLiteral("X_1"));
    // Puts a value that cannot be read into the block of box 20, ahead of its number. The message
    // is expected to name this key.
    layout.insert(layout.indexOf(QStringLiteral("NRP=20")), QStringLiteral("GRKRATKI=x1"));
    writeDefinition(layout);
    PromptsGuard g;
    TFrame_FormulWindow frame;
    QStringList lines = setText({QStringLiteral("A"), QStringLiteral("B")});
    // Loading still answers true: a form that does not read is told to the user but does not cost
    // the set its documents.
    ASSERT_TRUE(frame.LoadData(QString(), false, &lines, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 2);
    ASSERT_EQ(g.prompts.texts.size(), 1) << "told once per form, however many of its documents";
    EXPECT_TRUE(g.prompts.texts[0].contains(QStringLiteral("(klucz GRKRATKI)"))) << g.prompts.texts[0].toStdString();
    // Both documents are kept as read, to be written back unchanged.
    QStringList saved;
    // Saves into a list of lines instead of a file. Each value must appear exactly once, neither
    // lost with the unread form nor written twice.
    ASSERT_TRUE(frame.SaveData(&saved, true, false, false, true));
    EXPECT_EQ(saved.count(QStringLiteral("10=A")), 1);
    EXPECT_EQ(saved.count(QStringLiteral("10=B")), 1);
}
