// The viewers' commands: zoom, copy of everything without a selection,
// find with its message.
#include "efiling_ui/viewercommands.h"
#include "foundation/platform/userprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace orv;

namespace {
struct Prompts : UserPrompts {
    QStringList texts;
    int messageBox(const MessageRequest& r) override {
        texts << r.text;
        return id::Ok;
    }
};
} // namespace

TEST(ViewerCommands, ZoomCopyAndFind) {
    Prompts prompts;
    setUserPrompts(&prompts);
    QTextBrowser v;
    InstallViewerCommands(&v);
    v.setHtml(QStringLiteral("<p>Dane XML przed podpisaniem</p>"));
    const qreal before = v.document()->defaultFont().pointSizeF();
    ViewerZoom(&v, 3);
    EXPECT_DOUBLE_EQ(v.document()->defaultFont().pointSizeF(), before + 3);
    ViewerZoom(&v, -3);
    EXPECT_DOUBLE_EQ(v.document()->defaultFont().pointSizeF(), before);
    ViewerCopy(&v);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Dane XML przed podpisaniem"));
    EXPECT_TRUE(ViewerFind(&v, QStringLiteral("podpisaniem"), false));
    v.moveCursor(QTextCursor::Start);
    EXPECT_FALSE(ViewerFind(&v, QStringLiteral("DANE"), true));
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Nie znaleziono tekstu DANE!"));
    setUserPrompts(nullptr);
}
