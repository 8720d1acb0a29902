#include "import/style_mapping.h"

namespace telvo::import {

void mapCharacter(StyleMapping& style) { static_cast<void>(style); }

}  // namespace telvo::import
