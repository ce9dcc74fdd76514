// The viewers' commands: zoom, copy of everything without a selection,
// find with its message.
#include "efiling_ui/viewercommands.h"
#include "foundation/platform/scriptedprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace orv;

TEST(ViewerCommands, ZoomCopyAndFind) {
    ScriptedPrompts prompts;
    QTextBrowser v;
    InstallViewerCommands(&v);
    v.setHtml(QStringLiteral("<p>Dane XML przed podpisaniem</p>"));
    // Zoom is relative, so the size is compared with the one found here: three steps up add 3
    // points, three down restore it.
    const qreal before = v.document()->defaultFont().pointSizeF();
    ViewerZoom(&v, 3);
    EXPECT_DOUBLE_EQ(v.document()->defaultFont().pointSizeF(), before + 3);
    ViewerZoom(&v, -3);
    EXPECT_DOUBLE_EQ(v.document()->defaultFont().pointSizeF(), before);
    // Nothing is selected, so the whole text is copied.
    ViewerCopy(&v);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Dane XML przed podpisaniem"));
    EXPECT_TRUE(ViewerFind(&v, QStringLiteral("podpisaniem"), false));
    // The hit above moved the cursor. From the start the search covers the whole text, which has
    // "Dane" but not "DANE".
    v.moveCursor(QTextCursor::Start);
    EXPECT_FALSE(ViewerFind(&v, QStringLiteral("DANE"), true));
    EXPECT_EQ(prompts.shown.value(0).text, QStringLiteral("Nie znaleziono tekstu DANE!"));
}
