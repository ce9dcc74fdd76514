// A correction needs its justification, and a justification typed for one
// return stays with that return.
#include "efiling_ui/sendwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/scriptedprompts.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Reads the justification as stored in the return. A missing field and an empty one both give an
// empty string.
QString box(const TFormulData& d) {
    TFormulField* f = d.GetField_(QStringLiteral("ORDZU_P13"), QString());
    return f ? f->ValueText() : QString();
}
} // namespace

TEST(SendWindowCorrection, JustificationIsRequiredAndStaysWithItsReturn) {
    ScriptedPrompts prompts;
    TFormulData a, b;
    a.ProjectSymbol = b.ProjectSymbol = QStringLiteral("PIT37_20");
    a.ShortCaption = QStringLiteral("PIT-37 podatnika");
    b.ShortCaption = QStringLiteral("PIT-37 małżonka");
    TSelectFormulToSend_Form w{TGatewaySettings{}};
    // Every return counts as a correction here, so the justification is required whichever one is
    // selected.
    w.OnCzyToJestKorektaZaznania = [](TFormulData*) { return true; };
    w.SetFormulList({&a, &b});
    EXPECT_EQ(w.ListBox1->topLevelItemCount(), 2);
    w.Wyslij();
    EXPECT_EQ(prompts.shown.value(0).text, QStringLiteral("Proszę z listy wybrać zeznanie do wysłania!")) << "two returns: none chosen yet";

    w.Select(&a);
    // Blanks alone must count as no justification. Setting text from code does not mark the
    // document as modified, so the flag is set by hand to imitate typing.
    w.Justification()->setPlainText(QStringLiteral("   "));
    w.Justification()->document()->setModified(true);
    w.Wyslij();
    EXPECT_EQ(prompts.shown.value(1).text, QStringLiteral("Nie wpisano przyczyny składania korekty. Proszę uzupełnić!"));

    w.Justification()->setPlainText(QStringLiteral("Błąd w kwocie przychodu"));
    w.Justification()->document()->setModified(true);
    w.show();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    w.grab().save(QStringLiteral(SHOT_DIR "/send_window_correction.png"));
    // Selecting the other return is the step under test: the typed text must be stored in the
    // first return, and the editor must be emptied so that the text does not pass to the second.
    w.Select(&b);
    EXPECT_EQ(box(a), QStringLiteral("Błąd w kwocie przychodu"));
    EXPECT_TRUE(box(b).isEmpty());
    EXPECT_TRUE(w.Justification()->toPlainText().isEmpty());
    EXPECT_TRUE(w.BylaTransmisja());
}
