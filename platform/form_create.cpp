// A form's OnCreate, where an exception the handler lets out is reported. The one catch of the form's code is
// here, in a file of its own: the browser build builds only the files that catch to catch
// (platform/web/setup.cmake), and every call in such a file costs a round trip through the page's script.
#include "Forms.h"

#include <exception>

namespace vcl {

void TForm::DoCreate() {
    try {
        if (OnCreate) OnCreate(this);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

} // namespace vcl
