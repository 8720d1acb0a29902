#include "import/style_mapping.h"

namespace telvo::import {

void mapList(StyleMapping& style) { static_cast<void>(style); }

}  // namespace telvo::import
