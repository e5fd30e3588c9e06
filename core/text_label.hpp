#pragma once
// A minimal text label: a node that holds a line of text for the label helpers of GlobalVar.
// It draws nothing; no screen of the app shows one.
#include <string>

#include "engine/nodes/node.hpp"

class TextLabel : public eng::Node {
public:
    static TextLabel* create(const std::string& text = {});

    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }

    TextLabel() = default;

private:
    std::string text_;
};
