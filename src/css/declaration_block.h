// Block text to name and value pairs for the declaration intake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "css/declaration_intake.h"
#include "css/declarations.h"
#include "css/model_factory.h"

namespace telvo::css {

// block-text := declaration (";" declaration)*, declaration := name ":" value
// The name keeps alphanumerics, "-" and "*"; the value keeps alphanumerics and # . - ( ) , " '
// % /, and every space after its first kept character as one SP; everything else is dropped,
// every ":" included. A declaration ends at ";" or at the end of the text and reaches `intake`
// when both its name and its value are non-empty. None for an empty text; the list may stay
// empty. `scratch` is working storage that the caller may reuse from call to call.
std::unique_ptr<DeclarationList> parseDeclarationBlock(
    std::string_view blockText, DeclarationIntake intake, std::string& scratch,
    const ModelFactory& factory = ModelFactory::instance());

// Whether the block text may still hold control characters; if so they are dropped wherever
// they stand, as though they had been removed before, and only SP counts as a space.
enum class BlockControls : std::uint8_t { removed, leftIn };

// The same into a list of the caller's, behind its elements.
// `observer`, when given, hears of every declaration before the intake does.
void appendDeclarations(std::string_view blockText, DeclarationIntake intake, std::string& scratch,
                        DeclarationList& into, ParseObserver* observer = nullptr,
                        BlockControls controls = BlockControls::removed);
void appendDeclarations(std::string_view blockText, PropertyIntake intake, std::string& scratch,
                        DeclarationList& into, ParseObserver* observer = nullptr,
                        BlockControls controls = BlockControls::removed);

}  // namespace telvo::css
