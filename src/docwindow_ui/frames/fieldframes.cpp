/*
 * Maps class names, upper-cased so that case doesn't matter, to functions that create frames. The
 * form modules reach the map through the installed factory, other callers through
 * CreateFieldFrameByClass; both paths register the built-in names first.
 */
#include "docwindow_ui/frames/fieldframes.h"

#include "docwindow_ui/frames/autofieldframe.h"
#include "returns/kit/formmodule.h"

#include <QHash>

namespace orv {

namespace {

// A local static exists from its first use, so registering works even during the start-up of other
// static objects.
QHash<QString, TFieldFrameCreator>& classes() {
    static QHash<QString, TFieldFrameCreator> c;
    return c;
}

class FieldFrameFactory : public IFieldFrameFactory {
public:
    void* CreateFieldFrame(const QString& frameClass, void* owner, TPITFormulCalc* calc, void* editManager,
                           TFormulField* field) override {
        // The result becomes a QWidget* before it turns into void*, so the caller must cast it
        // back to exactly that type. The empty rectangle leaves the frame without a box size.
        QWidget* frame = CreateFieldFrameByClass(frameClass, static_cast<QWidget*>(owner),
                                                 static_cast<TFormulEditManager*>(editManager), QRect(), field, calc);
        return frame;
    }
};

void registerBuiltIn() {
    static const bool done = [] {
        RegisterFieldFrameClass(QStringLiteral("TFrame_AutoField"), CreateAutoFieldFrame);
        // The check keeps a creator registered earlier; one registered later replaces this
        // fallback through insert.
        if (!IsFieldFrameClassRegistered(QStringLiteral("TFrame_KosztySPFieldPIT37")))
            RegisterFieldFrameClass(QStringLiteral("TFrame_KosztySPFieldPIT37"), CreateAutoFieldFrame);
        if (!IsFieldFrameClassRegistered(QStringLiteral("TFrame_KosztyDzialOsobField")))
            RegisterFieldFrameClass(QStringLiteral("TFrame_KosztyDzialOsobField"), CreateAutoFieldFrame);
        return true;
    }();
    (void)done;
}

} // namespace

void RegisterFieldFrameClass(const QString& className, TFieldFrameCreator creator) {
    classes().insert(className.toUpper(), std::move(creator));
}

bool IsFieldFrameClassRegistered(const QString& className) { return classes().contains(className.toUpper()); }

TFrame_FormulField* CreateFieldFrameByClass(const QString& className, QWidget* owner, TFormulEditManager* manager,
                                            const QRect& r, TFormulField* field, TPITFormulCalc* calc) {
    registerBuiltIn();
    const auto it = classes().constFind(className.toUpper());
    return it == classes().cend() ? nullptr : (*it)(owner, manager, r, field, calc);
}

TFrame_FormulField* CreateAutoFieldFrame(QWidget* owner, TFormulEditManager* manager, const QRect& r,
                                         TFormulField* field, TPITFormulCalc* calc) {
    return TFrame_FormulField::Make<TFrame_AutoField>(owner, manager, r, field, calc);
}

void InstallFieldFrameFactory() {
    registerBuiltIn();
    static FieldFrameFactory factory;
    SetFieldFrameFactory(&factory);
}

} // namespace orv
