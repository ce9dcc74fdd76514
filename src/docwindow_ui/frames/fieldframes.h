#pragma once
// The special-box frames by class name: what the form modules' edit hooks
// get when they ask the frame factory (returns/kit/formmodule.h) for a
// frame. A module's frame registers its class name once with a creator;
// InstallFieldFrameFactory puts the factory behind the modules' seam.
//
// The employment-cost frame of PIT-37 ("TFrame_KosztySPFieldPIT37") and the
// frame of the costs of personal activity ("TFrame_KosztyDzialOsobField")
// fall back to the automatic sub-field frame over their box where the
// annexes' frames (RegisterAnnexFieldFrames) are not registered.
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace orv {

class TFormulEditManager;
class TFormulField;
class TFrame_FormulField;
class TPITFormulCalc;

using TFieldFrameCreator = std::function<TFrame_FormulField*(QWidget* owner, TFormulEditManager* manager,
                                                             const QRect& r, TFormulField* field,
                                                             TPITFormulCalc* calc)>;

// A later registration of the same name replaces the earlier one.
void RegisterFieldFrameClass(const QString& className, TFieldFrameCreator creator);
bool IsFieldFrameClassRegistered(const QString& className);
// Null for a name nobody registered.
TFrame_FormulField* CreateFieldFrameByClass(const QString& className, QWidget* owner, TFormulEditManager* manager,
                                            const QRect& r, TFormulField* field, TPITFormulCalc* calc);

// The automatic sub-field frame over a box.
TFrame_FormulField* CreateAutoFieldFrame(QWidget* owner, TFormulEditManager* manager, const QRect& r,
                                         TFormulField* field, TPITFormulCalc* calc);

// Installs the factory behind the modules' seam (owner: a QWidget*, the
// edit manager: a TFormulEditManager*); idempotent.
void InstallFieldFrameFactory();

} // namespace orv
