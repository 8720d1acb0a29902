#include "css/declaration_block.h"

#include "css/char_class.h"
#include "css/model_factory.h"

namespace telvo::css {

std::unique_ptr<DeclarationList> parseDeclarationBlock(std::string_view blockText,
                                                       DeclarationIntake intake,
                                                       std::string& scratch,
                                                       const ModelFactory& factory) {
    if (blockText.empty()) {
        return nullptr;
    }
    auto list = factory.newList<Declaration>();
    // A declaration's name is complete before its first value character, and name and value
    // together hold at most one character per character of the block: the name goes to the
    // front of the buffer, the value right behind it.
    if (scratch.size() < blockText.size()) {
        scratch.resize(blockText.size());
    }
    char* const name = scratch.data();
    const char* const text = blockText.data();
    const std::size_t size = blockText.size();
    std::size_t i = 0;
    while (i < size) {
        std::size_t nameLength = 0;
        char c = '\0';
        while (i < size) {
            c = text[i++];
            if (c == ':' || c == ';') {
                break;
            }
            name[nameLength] = c;
            nameLength += static_cast<std::size_t>(hasClass(c, charClass::nameChar));
        }
        if (c != ':') {
            continue;
        }
        char* const value = name + nameLength;
        std::size_t valueLength = 0;
        while (i < size) {
            c = text[i++];
            if (c == ';') {
                break;
            }
            // Any space is kept as SP, but none before the first kept character.
            const bool space = isSpace(c);
            value[valueLength] = space ? ' ' : c;
            valueLength += static_cast<std::size_t>(hasClass(c, charClass::valueChar) ||
                                                    (space && valueLength != 0));
        }
        if (nameLength != 0 && valueLength != 0) {
            intake(*list, std::string_view(name, nameLength), std::string_view(value, valueLength));
        }
    }
    return list;
}

}  // namespace telvo::css
