/*
 * Builds a joint PIT-37 set for each test of the fixture and transfers it into a new set of forms.
 * The prompts and the launcher are installed before the build, so message boxes met on the way
 * come back as noted texts. MemoryStore and inkIn serve the tests beside it, for stored settings
 * and for counting dark pixels in a grabbed picture.
 */
#pragma once
// A joint PIT-37 set handed to the print module, with the user's prompts
// answered "No" and noted, and nothing launched.
#include "../printmodule/pit37set.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printmodule/frame/printerframe.h"
#include "printmodule/host/printhost.h"
#include "printmodule_ui/documentviewer.h"

#include <QApplication>
#include <QHash>
#include <QImage>

#include <gtest/gtest.h>

namespace orv::print {

struct Quiet : UserPrompts {
    QStringList texts;
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        return id::No;
    }
};

struct NoLaunch : ShellLauncher {
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

struct PrintWindowTest : ::testing::Test {
    Quiet prompts;
    NoLaunch launcher;
    test::JointPit37Set joint;
    // Both refer into joint, so joint must be declared before them; pit37 follows the pointer that
    // build() sets later.
    QTemporaryDir& tmp = joint.tmp;
    TFormulData*& pit37 = joint.pit37;
    std::shared_ptr<TSetForms> set;

    void SetUp() override
    {
        setUserPrompts(&prompts);
        setShellLauncher(&launcher);
        ReleaseFormORVMain();
        joint.build();
        set = GetPrintModuleInterface()->NewSetForms();
        TTransfer t;
        t.Set = set.get();
        TransferSetToPrintModule(*pit37, t);
    }
    // A viewer of the set at a size, shown and laid out.
    void showViewer(TAFI2VCLDocumentViewer& viewer, QSize size)
    {
        viewer.resize(size);
        viewer.show();
        viewer.SetFormuls(&set->Formuls());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The set goes before the main it came from; the hooks are cleared because prompts and
        // launcher die with the fixture.
        set.reset();
        ReleaseFormORVMain();
        setUserPrompts(nullptr);
        setShellLauncher(nullptr);
    }
};

// The host's stored settings, kept in memory.
inline TDataTransferEvent MemoryStore(QHash<QString, QByteArray>& store)
{
    return [&store](const QString& id, QByteArray& data, TDataTransferType, TDataTransferAction a) {
        if (a == dta_Save)
            store[id] = data;
        else if (a == dta_Load)
            data = store.value(id);
    };
}

// The edges of r are inclusive and must lie within img; a pixel counts when its gray is 0 to 99.
inline int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace orv::print
