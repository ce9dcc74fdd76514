#pragma once
// The annexes' special-box frames under the class names their modules ask
// the frame factory for: the child relief and the rehabilitation relief of
// PIT/O, the interest relief of PIT/D and the payment order's amount.
// Called once at start-up beside InstallOPPChooserWindow(); idempotent.
namespace orv {

void RegisterAnnexFieldFrames();

} // namespace orv
