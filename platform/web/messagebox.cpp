// The message box as a modal box of the page, centred on its desktop; the handler waits until it is answered.
#include "desk.h"
#include "frontend.h"

#include <emscripten.h>

namespace vcl::detail {

namespace {

// clang-format off
EM_JS(int, js_box, (int kind, const char* caption, const char* text, const char* buttons), {
    return Module.desk.box(kind, UTF8ToString(caption), UTF8ToString(text), UTF8ToString(buttons).split("\n"));
});
EM_JS(int, js_box_answer, (int box), { return Module.desk.boxAnswer(box); });
// clang-format on

} // namespace

int ShowNativeBox(testing::BoxKind kind, const String& caption, const String& text,
                  const std::vector<String>& buttons) {
    String labels;
    for (const String& b : buttons) labels += (labels.empty() ? "" : "\n") + b;
    const int box = js_box(int(kind), caption.c_str(), text.c_str(), labels.c_str());
    int answer;
    while ((answer = js_box_answer(box)) < 0) web::Yield(20);
    return answer;
}

} // namespace vcl::detail
