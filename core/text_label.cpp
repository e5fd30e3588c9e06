/*
 * Creates an autoreleased label holding the given text, or returns null.
 */
#include "core/text_label.hpp"

TextLabel* TextLabel::create(const std::string& text) {
    TextLabel* label = eng::makeAutoreleased<TextLabel>();
    if (label) label->setString(text);
    return label;
}
