/* The format header as a host's C89 compiler reads it: its macros are constant expressions. */
#include <telvo/telvo17_css_format.h>

/* Initializers of an array at file scope must be constant in C89, so a macro that expands to
   anything else stops the build here. The macro with a parameter is tried with an argument. In C,
   const leaves the array visible to other units. */
const unsigned long telvo_layout_sample[] = {TELVO_RESULT_RECORD_COUNT,
                                             TELVO_REC_FIXED_SIZE,
                                             TELVO_REC_PARA_MASK,
                                             TELVO_NO_BACK_COLOR_ALT,
                                             TELVO_PARA_PARA_FLAGS,
                                             TELVO_BLOCK_PAGE_BREAK_BEFORE,
                                             TELVO_CODE_AUTO,
                                             TELVO_TABLE_BORDER_COLOR_BIT(3),
                                             TELVO_TABLE_VERTICAL_ALIGN_BIT,
                                             TELVO_STYLES_RECORD_COUNT,
                                             TELVO_HOST_HIGHEST_VERSION};
