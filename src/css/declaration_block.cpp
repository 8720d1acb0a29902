#include "css/declaration_block.h"

#include "css/char_class.h"
#include "css/model_factory.h"

namespace telvo::css {

std::unique_ptr<DeclarationList> parseDeclarationBlock(std::string_view blockText,
                                                       DeclarationIntake intake,
                                                       std::string& scratch) {
    if (blockText.empty()) {
        return nullptr;
    }
    auto list = ModelFactory::instance().newList<Declaration>();
    // A declaration's name is complete before its first value character, and name and value
    // together hold at most one character per character of the block: the name goes to the
    // front of the buffer, the value right behind it.
    if (scratch.size() < blockText.size()) {
        scratch.resize(blockText.size());
    }
    char* const buffer = scratch.data();
    std::size_t nameLength = 0;
    std::size_t valueLength = 0;
    bool inValue = false;
    const std::size_t last = blockText.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const char c = blockText[i];
        if (c == ':') {
            inValue = true;
        }
        if (!inValue) {
            if (hasClass(c, charClass::nameChar)) {
                buffer[nameLength++] = c;
            }
        } else if (hasClass(c, charClass::valueChar)) {
            buffer[nameLength + valueLength++] = c;
        } else if (isSpace(c) && valueLength != 0) {
            buffer[nameLength + valueLength++] = ' ';
        }
        if (c == ';' || i == last) {
            if (nameLength != 0 && valueLength != 0) {
                intake(*list, std::string_view(buffer, nameLength),
                       std::string_view(buffer + nameLength, valueLength));
            }
            inValue = false;
            nameLength = 0;
            valueLength = 0;
        }
    }
    return list;
}

}  // namespace telvo::css
