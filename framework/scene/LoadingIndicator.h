// The modal loading indicator over the director's running scene: at most one, the child
// with tag 9999. Main thread only.
#pragma once

namespace vorn {

// Replaces any indicator on the running scene by a new, visible one.
void ShowLoading();
// Closes the running scene's indicator; nothing when there is none.
void HideLoading();

}  // namespace vorn
