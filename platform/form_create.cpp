// A form's OnCreate, where an exception the handler lets out is reported: the form's one catch, in a file of
// its own so that the browser build keeps the rest of the form free of exceptions (platform/web/setup.cmake
// says why).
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
