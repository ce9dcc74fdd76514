// Qt's standard dialogs speak Polish, as the program starts them (the
// test run installs the same translators as main()).
#include "foundation/platform/userprompts.h"
#include "foundation_ui/qtuserprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv {
namespace {

// QAbstractButton::text() returns a copy, so taking out the '&' mnemonic marks changes only the
// collected strings, not the buttons.
QStringList buttonTexts(const QMessageBox* box)
{
    QStringList out;
    for (const QAbstractButton* b : box->buttons())
        out << b->text().remove(QLatin1Char('&'));
    return out;
}

TEST(PolishDialogs, AQuestionOffersTakNieAnuluj)
{
    QtUserPrompts prompts;
    QStringList texts;
    // messageBox blocks until the box is answered, so this is queued first: the zero timer fires
    // inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, qApp, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        texts = buttonTexts(box);
        QDir().mkpath(QStringLiteral(SHOT_DIR));
        box->grab().save(QStringLiteral(SHOT_DIR "/question_yes_no_cancel.png"));
        // This click ends the box and lets messageBox return, here with id::Cancel.
        box->button(QMessageBox::Cancel)->click();
    });
    const int answer =
        prompts.messageBox({QStringLiteral("Czy zapisać zmiany?"), QStringLiteral("UWAGA!"), mb::YesNoCancel});
    EXPECT_EQ(answer, id::Cancel);
    // Button order in a QMessageBox follows the platform's style, so the texts are compared
    // sorted: Anuluj, Nie, Tak.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Nie"), QStringLiteral("Tak")}));
}

TEST(PolishDialogs, StandardButtonBoxesArePolish)
{
    struct Row {
        QDialogButtonBox::StandardButton button;
        const char* text;
    };
    const Row rows[] = {
        {QDialogButtonBox::Ok, "OK"},         {QDialogButtonBox::Cancel, "Anuluj"},
        {QDialogButtonBox::Close, "Zamknij"}, {QDialogButtonBox::Yes, "Tak"},
        {QDialogButtonBox::No, "Nie"},
    };
    for (const Row& r : rows) {
        // The box holds just this row's button, so button() finds it by the same enum value.
        QDialogButtonBox box(r.button);
        EXPECT_EQ(box.button(r.button)->text().remove(QLatin1Char('&')), QString::fromUtf8(r.text)) << r.text;
    }
}

} // namespace
} // namespace orv
