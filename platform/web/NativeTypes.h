// The objects of the browser front end that stand behind the layer's controls, windows and menu items:
// elements of the page, each mirrored by a node that the page's script builds.
#pragma once

namespace vcl {

namespace web {
class Element;
}

using NativeWidget = web::Element;
using NativeAction = web::Element;
using NativeMenu = web::Element;

} // namespace vcl
