// The merged declarations of one style name, as cached by its Stylesheet.
#pragma once

namespace telvo::css {

class PropertySet {};

}  // namespace telvo::css
